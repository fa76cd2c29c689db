#pragma once
// A message-box port for the System page and its dialogs: records every box and answers with
// the next scripted result (OK, or Yes where the box asks, once the script is used up).

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "link/link_ports.h"

namespace velto::test {

struct AskedBox {
    std::string text;
    std::string caption;
    int buttons;
    int languageId;
};

class ScriptedMessages final : public MessageBoxPort {
  public:
    int Show(const std::string& text, const std::string& caption, int buttons,
             int languageId) override {
        std::lock_guard lock(mutex_);
        shown_.push_back({text, caption, buttons, languageId});
        if (answers_.empty()) return buttons == kButtonsYesNo ? kResultYes : kResultOk;
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void Answer(int result) {
        std::lock_guard lock(mutex_);
        answers_.push_back(result);
    }
    std::vector<AskedBox> Shown() const {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    std::vector<std::string> Texts() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> texts;
        for (const AskedBox& box : shown_)
            texts.push_back(box.text);
        return texts;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        shown_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::deque<int> answers_;
    std::vector<AskedBox> shown_;
};

}  // namespace velto::test
