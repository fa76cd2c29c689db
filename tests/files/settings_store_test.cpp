// Settings files and the file utility's two-place rule: the current directory first, then
// the per-user fallback directory.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>

#include "app/core/fallback_directory.h"
#include "app/core/link_settings.h"
#include "app/core/zb_file_data.h"
#include "tests/files/temp_places.h"

namespace velto::test {
namespace {

namespace fs = std::filesystem;

// `Primary` and `Fallback` name the same `group.ini` in the current directory and the fallback
// directory.
class SettingsStoreTest : public ::testing::Test {
  protected:
    CZB_FileData Store() const { return CZB_FileData(places.Places()); }
    fs::path Primary(const std::string& group) const { return places.Current() / (group + ".ini"); }
    fs::path Fallback(const std::string& group) const {
        return places.FallbackDir() / (group + ".ini");
    }

    TempPlaces places;
};

// Each case writes the given text to the primary and fallback files, or no file where it is
// `nullptr`, then expects the value read back. `name` becomes the test's name.
struct ReadCase {
    const char* name;
    const char* primary;   // nullptr: no file
    const char* fallback;  // nullptr: no file
    int expected;
};

class SettingsReadTest : public SettingsStoreTest,
                         public ::testing::WithParamInterface<ReadCase> {};

// The key is read only from the `CP950` section. A value found there that is below zero is passed
// over like a missing one, and -1 means no place had a usable value.
TEST_P(SettingsReadTest, PrimaryThenFallbackThenMinusOne) {
    places.MakeFallback();
    if (GetParam().primary) TempPlaces::Write(Primary("WIFI_Mode"), GetParam().primary);
    if (GetParam().fallback) TempPlaces::Write(Fallback("WIFI_Mode"), GetParam().fallback);
    EXPECT_EQ(Store().ReadSettingInt("WIFI_Mode", "m_COM_MdoeIO"), GetParam().expected);
}

// The generator lambda turns each case's name into the test's name, so a failure shows which case
// broke.
INSTANTIATE_TEST_SUITE_P(
    Places, SettingsReadTest,
    ::testing::Values(
        ReadCase{"Nowhere", nullptr, nullptr, -1},
        ReadCase{"Primary", "[CP950]\r\nm_COM_MdoeIO=2\r\n", "[CP950]\r\nm_COM_MdoeIO=3\r\n", 2},
        ReadCase{"FallbackOnly", nullptr, "[CP950]\r\nm_COM_MdoeIO=3\r\n", 3},
        ReadCase{"NegativeCountsAsMissing", "[CP950]\r\nm_COM_MdoeIO=-5\r\n",
                 "[CP950]\r\nm_COM_MdoeIO=2\r\n", 2},
        ReadCase{"NegativeEverywhere", "[CP950]\r\nm_COM_MdoeIO=-5\r\n", nullptr, -1},
        ReadCase{"OtherSectionOnly", "[General]\r\nm_COM_MdoeIO=2\r\n", nullptr, -1},
        ReadCase{"Zero", "[CP950]\r\nm_COM_MdoeIO=0\r\n", "[CP950]\r\nm_COM_MdoeIO=2\r\n", 0}),
    [](const auto& test) { return std::string(test.param.name); });

// Nothing in either place reads as an empty string.
TEST_F(SettingsStoreTest, TextSettingsFollowTheSameTwoPlaces) {
    places.MakeFallback();
    EXPECT_EQ(Store().ReadSettingString("Update", "Server"), "");
    TempPlaces::Write(Fallback("Update"), "[CP950]\r\nServer=updates.example:24502\r\n");
    EXPECT_EQ(Store().ReadSettingString("Update", "Server"), "updates.example:24502");
    // An empty primary value counts as missing, as a negative number does.
    TempPlaces::Write(Primary("Update"), "[CP950]\r\nServer=\r\n");
    EXPECT_EQ(Store().ReadSettingString("Update", "Server"), "updates.example:24502");
    // Spaces around `=` and the quotes around the value are removed on read.
    TempPlaces::Write(Primary("Update"), "[CP950]\r\nServer = \"10.0.0.5\"\r\n");
    EXPECT_EQ(Store().ReadSettingString("Update", "Server"), "10.0.0.5");
}

TEST_F(SettingsStoreTest, WriteGoesToBothCopiesWhenTheFallbackExists) {
    places.MakeFallback();
    EXPECT_TRUE(Store().WriteSettingInt("Language", "Language", 2));
    // A write produces exactly this CRLF text with a `CP950` section in each copy.
    EXPECT_EQ(TempPlaces::Read(Primary("Language")), "[CP950]\r\nLanguage=2\r\n");
    EXPECT_EQ(TempPlaces::Read(Fallback("Language")), "[CP950]\r\nLanguage=2\r\n");
    EXPECT_EQ(Store().ReadSettingInt("Language", "Language"), 2);
}

// Without a fallback directory, only the primary file is written, and the directory is not created
// for it.
TEST_F(SettingsStoreTest, SettingsNeverCreateTheFallbackDirectory) {
    EXPECT_TRUE(Store().WriteSettingInt("Language", "Language", 1));
    EXPECT_EQ(Store().ReadSettingInt("Language", "Language"), 1);
    EXPECT_FALSE(fs::exists(places.FallbackDir()));
}

// With the current directory gone, the primary write fails, and the fallback copy is not written
// either.
TEST_F(SettingsStoreTest, FailedPrimaryWriteWritesNothing) {
    places.MakeFallback();
    fs::remove_all(places.Current());  // the primary file cannot be created
    EXPECT_FALSE(Store().WriteSettingString("Language", "Language", "1"));
    EXPECT_FALSE(fs::exists(Fallback("Language")));
}

// Lowers the largest file this process may write, so that a write fails part of the way.
class FileSizeLimit {
  public:
    // `SIGXFSZ` is ignored first, so writing past the limit makes the write fail with an error
    // instead of ending the process. The limit is then lowered for this process only.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the constructor in reverse order: the old limit first, then the old signal handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// About 40 keys make a file long enough that half its size cuts off a rewrite part of the way.
TEST_F(SettingsStoreTest, AWriteThatFailsPartWayKeepsTheWholeFile) {
    std::string before = "[General]\r\n";
    for (int i = 0; i < 40; ++i)
        before += "key" + std::to_string(i) + "=" + std::to_string(i * 1000) + "\r\n";
    before += "[CP950]\r\nLanguage=0\r\n";
    TempPlaces::Write(Primary("Language"), before);
    {
        const FileSizeLimit limit(before.size() / 2);
        EXPECT_FALSE(Store().WriteSettingInt("Language", "Language", 2));
    }
    // The original file is unchanged, and the directory holds only that one file, so no partial
    // copy is left beside it.
    EXPECT_EQ(TempPlaces::Read(Primary("Language")), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(places.Current()), fs::directory_iterator()), 1);
    // Outside the limit's scope, the same write succeeds.
    EXPECT_TRUE(Store().WriteSettingInt("Language", "Language", 2));
    EXPECT_EQ(Store().ReadSettingInt("Language", "Language"), 2);
}

// A settings path taken by something that is not a file: a directory, or a named pipe that
// nobody writes to (opening it for reading would wait forever).
class SettingsPathTakenTest : public SettingsStoreTest,
                              public ::testing::WithParamInterface<const char*> {
  protected:
    // The parameter `"Directory"` makes a directory, and any other value makes a named pipe. A
    // failed `ASSERT` here ends only `Occupy`, not the whole test.
    void Occupy(const fs::path& path) const {
        if (std::string(GetParam()) == "Directory") {
            fs::create_directory(path);
        } else {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
    }
};

TEST_P(SettingsPathTakenTest, CountsAsMissingOnReadAndFailsTheWrite) {
    places.MakeFallback();
    Occupy(Primary("WIFI_Mode"));
    TempPlaces::Write(Fallback("WIFI_Mode"), "[CP950]\r\nm_COM_MdoeIO=3\r\n");
    // The occupied primary counts as missing, so the fallback's 3 is read.
    EXPECT_EQ(Store().ReadSettingInt("WIFI_Mode", "m_COM_MdoeIO"), 3);
    EXPECT_FALSE(Store().WriteSettingInt("WIFI_Mode", "m_COM_MdoeIO", 2));
    // The failed primary write did not reach the fallback, which still reads 3.
    EXPECT_EQ(Store().ReadSettingInt("WIFI_Mode", "m_COM_MdoeIO"), 3);
    EXPECT_FALSE(fs::is_regular_file(Primary("WIFI_Mode")));

    Occupy(Fallback("Language"));
    // An occupied fallback with no primary file reads as missing: -1.
    EXPECT_EQ(Store().ReadSettingInt("Language", "Language"), -1);
    // The primary write works; the fallback copy cannot be written and is left alone.
    EXPECT_TRUE(Store().WriteSettingInt("Language", "Language", 1));
    EXPECT_EQ(Store().ReadSettingInt("Language", "Language"), 1);
    EXPECT_FALSE(fs::is_regular_file(Fallback("Language")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsPathTakenTest, ::testing::Values("Directory", "Pipe"),
                         [](const auto& test) { return std::string(test.param); });

TEST_F(SettingsStoreTest, WritingOneKeyKeepsAFileThePlatformWrote) {
    // UTF-16LE with a mark, CRLF, spaces around '=', comments and another section.
    const std::u16string before =
        u"; 设置\r\n[General]\r\nx = 1\r\n\r\n[CP950]\r\nLanguage = 0\r\n";
    const std::u16string after = u"; 设置\r\n[General]\r\nx = 1\r\n\r\n[CP950]\r\nLanguage=2\r\n";
    // Builds little-endian UTF-16 bytes: the FF FE mark, then each code unit low byte first.
    auto utf16 = [](const std::u16string& text) {
        std::string bytes = "\xFF\xFE";
        for (char16_t c : text)
            bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        return bytes;
    };
    TempPlaces::Write(Primary("Language"), utf16(before));
    EXPECT_EQ(Store().ReadSettingInt("Language", "Language"), 0);
    Store().WriteSettingInt("Language", "Language", 2);
    // Only the `Language` line is rewritten, without its spaces. The comment line, the other
    // section, the blank line and the UTF-16 encoding are all kept.
    EXPECT_EQ(TempPlaces::Read(Primary("Language")), utf16(after));
}

TEST_F(SettingsStoreTest, LinkReadsItsKindAndSpeedThroughTheReader) {
    TempPlaces::Write(Primary("WIFI_Mode"),
                      "[CP950]\r\nm_COM_MdoeIO=3\r\nm_COM_m_BoTeLV=115200\r\n");
    // `FileSettingsReader` reads from the same places as the file utility. A missing group reads
    // as -1 here too.
    FileSettingsReader reader(places.Places());
    EXPECT_EQ(reader.ReadSettingInt("WIFI_Mode", "m_COM_MdoeIO"), 3);
    EXPECT_EQ(reader.ReadSettingInt("WIFI_Mode", "m_COM_m_BoTeLV"), 115200);
    EXPECT_EQ(reader.ReadSettingInt("Language", "Language"), -1);
}

TEST_F(SettingsStoreTest, FilesAreFoundDeletedAndResolvedInBothPlaces) {
    places.MakeFallback();
    TempPlaces::Write(places.Current() / "a.qvd", "a");
    TempPlaces::Write(places.FallbackDir() / "b.qvd", "b");
    CZB_FileData store = Store();
    // Existence is checked in both places. `FullPathOf` gives the current directory's path for a
    // file found there and the fallback's path for a file found only in the fallback.
    EXPECT_TRUE(store.FileExists("a.qvd"));
    EXPECT_TRUE(store.FileExists("b.qvd"));
    EXPECT_FALSE(store.FileExists("c.qvd"));
    EXPECT_EQ(store.FullPathOf("a.qvd"), (places.Current() / "a.qvd").string());
    EXPECT_EQ(store.FullPathOf("b.qvd"), (places.FallbackDir() / "b.qvd").string());
    EXPECT_EQ(store.FullPathOf("c.qvd"), "");

    EXPECT_EQ(store.DeleteDataFile(""), kFileEmptyName);
    EXPECT_EQ(store.DeleteDataFile("b.qvd"), kFileOk);
    EXPECT_FALSE(store.FileExists("b.qvd"));
    // Deleting a name that exists nowhere still returns `kFileOk`.
    EXPECT_EQ(store.DeleteDataFile("c.qvd"), kFileOk);
}

TEST_F(SettingsStoreTest, DeleteTakesTheNamedCopyFirst) {
    places.MakeFallback();
    TempPlaces::Write(places.Current() / "a.qvd", "a");
    TempPlaces::Write(places.FallbackDir() / "a.qvd", "a");
    // With a copy in both places, one delete removes only the current directory's copy.
    Store().DeleteDataFile("a.qvd");
    EXPECT_FALSE(fs::exists(places.Current() / "a.qvd"));
    EXPECT_TRUE(fs::exists(places.FallbackDir() / "a.qvd"));
}

TEST_F(SettingsStoreTest, DirectoriesWithOrWithoutTrailingSeparator) {
    const std::string nested = (places.FallbackDir() / "deeper").string() + "/";
    EXPECT_FALSE(CZB_FileData::IsDirectory(nested));
    // Creates the nested directory even though the fallback directory above it was never made.
    EXPECT_TRUE(CZB_FileData::MakeDirectory(nested));
    EXPECT_TRUE(CZB_FileData::IsDirectory(nested));
    EXPECT_TRUE(CZB_FileData::IsDirectory(nested.substr(0, nested.size() - 1)));
    TempPlaces::Write(places.Current() / "file", "x");
    // A regular file is not reported as a directory.
    EXPECT_FALSE(CZB_FileData::IsDirectory((places.Current() / "file").string()));
}

struct TempPathCase {
    const char* temp;
    const char* fallback;
};

// The result is the temp path up to its first `Temp`, followed by `CP950\`. Without `Temp`, the
// result is the relative `CP950\`.
TEST(FallbackDirectoryTest, WindowsRuleKeepsThePartBeforeTemp) {
    const TempPathCase cases[] = {
        {"C:\\Users\\u\\AppData\\Local\\Temp\\", "C:\\Users\\u\\AppData\\Local\\CP950\\"},
        {"C:\\Users\\u\\AppData\\Local\\Temp\\2\\", "C:\\Users\\u\\AppData\\Local\\CP950\\"},
        {"D:\\Temp\\", "D:\\CP950\\"},
        {"C:\\Users\\Template\\Temp\\", "C:\\Users\\CP950\\"},  // the first "Temp" counts
        {"C:\\tmp\\", "CP950\\"},                               // no "Temp": relative
        {"/tmp/", "CP950\\"},
        {"", "CP950\\"},
    };
    for (const TempPathCase& c : cases)
        EXPECT_EQ(FallbackDirectoryForTempPath(c.temp), c.fallback) << c.temp;
}

// 250 characters, a backslash and `Temp` make 255, so `Temp` ends exactly at the limit. One more
// leading character pushes its last letter past it.
TEST(FallbackDirectoryTest, OnlyTheFirst255CharactersOfTheTempPathCount) {
    // "Temp" ends at character 255 in the first path and is cut in the second.
    const std::string longPath = std::string(250, 'x') + "\\Temp\\";
    EXPECT_EQ(FallbackDirectoryForTempPath(longPath), std::string(250, 'x') + "\\CP950\\");
    const std::string tooLong = std::string(251, 'x') + "\\Temp\\";
    EXPECT_EQ(FallbackDirectoryForTempPath(tooLong), "CP950\\");
}

// Saves `XDG_DATA_HOME` and `HOME` before each test and restores them afterwards. A variable that
// was unset is unset again, so tests do not see each other's environment.
class UserFallbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Save("XDG_DATA_HOME", xdg_);
        Save("HOME", home_);
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", xdg_);
        Restore("HOME", home_);
    }

  private:
    static void Save(const char* name, std::optional<std::string>& slot) {
        if (const char* v = std::getenv(name)) slot = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot) {
            setenv(name, slot->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::optional<std::string> xdg_, home_;
};

// An absolute `XDG_DATA_HOME` wins. A relative one is ignored in favour of `HOME/.local/share`,
// and with neither variable set the result is the relative `CP950/`.
TEST_F(UserFallbackTest, DataHomeThenHomeThenRelative) {
    setenv("XDG_DATA_HOME", "/data/u", 1);
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(UserFallbackDirectory(), "/data/u/CP950/");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(UserFallbackDirectory(), "/home/u/.local/share/CP950/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserFallbackDirectory(), "/home/u/.local/share/CP950/");
    unsetenv("HOME");
    EXPECT_EQ(UserFallbackDirectory(), "CP950/");
}

}  // namespace
}  // namespace velto::test
