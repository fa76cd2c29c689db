// The local mode list and the file-name rules of the System page's file operations.

#include <gtest/gtest.h>

#include "link/param_table.h"
#include "system/core/local_mode_list.h"
#include "tests/files/temp_places.h"

namespace velto::test {
namespace {

// The listing keeps only regular files whose extension is .qvd in any case, so notes.txt,
// x.qvd.bak and the directory dir.qvd are all left out. The expected order puts C.QVD before
// a.qvd, as a plain byte comparison does.
TEST(LocalModesTest, CurrentDirectoryFirstThenFallbackEachInNameOrder) {
    TempPlaces places;
    for (const char* name : {"b.qvd", "a.qvd", "C.QVD", "notes.txt", "x.qvd.bak"})
        TempPlaces::Write(places.Current() / name, "x");
    std::filesystem::create_directory(places.Current() / "dir.qvd");
    EXPECT_EQ(ListLocalModes(places.Places()),
              (std::vector<std::string>{"C.QVD", "a.qvd", "b.qvd"}));

    // Once a fallback directory exists, its files are listed after all of the current directory's
    // files, even 0.qvd, which would sort first.
    places.MakeFallback();
    TempPlaces::Write(places.FallbackDir() / "0.qvd", "x");
    EXPECT_EQ(ListLocalModes(places.Places()),
              (std::vector<std::string>{"C.QVD", "a.qvd", "b.qvd", "0.qvd"}));
}

// A name saved with capitals is listed back unchanged. WithExtension must then leave it as it is,
// because the name already holds the extension in another case.
TEST(LocalModesTest, AListedNameInCapitalsLoads) {
    TempPlaces places;
    std::vector<int32_t> values(kSlotCount, 7);
    ASSERT_EQ(CZB_FileData(places.Places()).SaveValues("Party.QVD", values), kFileOk);
    const std::vector<std::string> listed = ListLocalModes(places.Places());
    ASSERT_EQ(listed, std::vector<std::string>{"Party.QVD"});
    // What the System page does with a chosen name before loading it.
    CZB_FileData file(places.Places());
    ASSERT_EQ(file.LoadValues(WithExtension(listed[0], kModeFileExtension)), kFileOk);
    EXPECT_EQ(file.Values(), std::vector<uint16_t>(kSlotCount, 7));
}

// The extension is matched in any case and anywhere in the name, not only at its end. That is why
// a.qvd.old and mode.Qvd.txt stay as they are.
TEST(LocalModesTest, ExtensionIsAppendedUnlessTheNameContainsItInAnyCase) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"mode", ".qvd", "mode.qvd"},
        {"mode.qvd", ".qvd", "mode.qvd"},
        {"a.qvd.old", ".qvd", "a.qvd.old"},
        {"mode.QVD", ".qvd", "mode.QVD"},
        {"mode.Qvd.txt", ".qvd", "mode.Qvd.txt"},
        {"/data/import", ".PCE", "/data/import.PCE"},
        {"/data/import.PCE", ".PCE", "/data/import.PCE"},
        {"/data/import.pce", ".PCE", "/data/import.pce"},
    };
    for (const auto& [name, extension, expected] : cases)
        EXPECT_EQ(WithExtension(name, extension), expected);
}

// Only the last path component's own extension counts here: v1.2/import gains .PCE because its dot
// belongs to the directory name.
TEST(LocalModesTest, DefaultExtensionOnlyForANameWithoutOne) {
    const std::tuple<const char*, const char*> cases[] = {
        {"/data/import", "/data/import.PCE"},
        {"/data/import.PCE", "/data/import.PCE"},
        {"m1.qvd", "m1.qvd"},
        {"v1.2/import", "v1.2/import.PCE"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(WithDefaultExtension(path, ".PCE"), expected);
}

}  // namespace
}  // namespace velto::test
