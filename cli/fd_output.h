#pragma once
// An output stream buffer on a file descriptor that keeps why the first write failed, so that
// a full disk or a closed pipe can be reported in words.

#include <array>
#include <streambuf>

namespace velto::cli {

class FdOutputBuffer final : public std::streambuf {
  public:
    explicit FdOutputBuffer(int fd);
    ~FdOutputBuffer() override;
    FdOutputBuffer(const FdOutputBuffer&) = delete;
    FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

    // The errno of the first failed write; 0 while every write worked.
    int Error() const { return error_; }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool Drain();

    int fd_;
    int error_ = 0;
    std::array<char, 8192> buffer_{};
};

}  // namespace velto::cli
