// Mode files: the stored layout, its random filler and symbols, the CRC, and the two-place
// save and load of the file utility.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>

#include "app/core/zb_file_data.h"
#include "link/crc16.h"
#include "link/param_table.h"
#include "system/core/mode_file_codec.h"
#include "system/core/mode_file_info.h"
#include "tests/files/temp_places.h"

namespace velto::test {
namespace {

namespace fs = std::filesystem;

// Every `Encode` call stamps this date into the header. The decode tests compare against it, and
// `DescribeModeFile` prints it as 2024-05-17 21:08:59.
constexpr ModeFileDate kDate{2024, 5, 17, 21, 8, 59};

// The same seed always gives the same values, so a test can rebuild its expected values by calling
// again with that seed instead of keeping a copy. The range 0..0xFFFF covers every 16-bit pattern.
std::vector<uint16_t> SampleValues(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(0, 0xFFFF);
    std::vector<uint16_t> values(count);
    for (uint16_t& v : values)
        v = static_cast<uint16_t>(value(random));
    return values;
}

// Each call seeds a fresh generator, so the random filler and symbol table depend only on the
// seed. Equal seeds give identical files, and different seeds give different files.
std::vector<uint8_t> Encode(const std::vector<uint16_t>& values, uint32_t seed,
                            int32_t identity = kIdentityCode) {
    std::mt19937 random(seed);
    return EncodeModeFile(values, identity, kDate, random);
}

// Copies the symbol table out of a stored file. `LayoutFile` puts the same table at byte 20, and
// the decoder looks up nibbles in its first 16 entries.
std::vector<uint8_t> Symbols(const std::vector<uint8_t>& stored) {
    return {stored.begin() + kModeSymbolOffset,
            stored.begin() + kModeSymbolOffset + kModeSymbolCount};
}

// Stored position of the high and low nibble of logical byte at.
size_t HighNibbleAt(size_t at) {
    // The plain head is stored byte for byte, and each later logical byte takes two stored bytes,
    // high nibble first. With 256 plain bytes, logical byte 512 is at 256 + 2 * 256 = 768 and its
    // low nibble at 769.
    return kModePlainBytes + 2 * (at - kModePlainBytes);
}

// A mode file put together byte by byte from its layout, independent of the encoder: a logical
// image (little-endian numbers, fields at fixed offsets, filler between them, the CRC over
// everything before it), stored as the plain first 256 bytes and two symbols per later byte.
class LayoutFile {
  public:
    // Every image byte that no field claims gets this value. That lets a test flip a byte that is
    // known to be filler.
    static constexpr uint8_t kFiller = 0xEE;

    // Symbol i is 0x30 + 11 * i, a fixed table, so stored files can be compared by eye. The
    // default header size of 512 is the one the encoder writes.
    LayoutFile(std::vector<uint16_t> values, uint32_t headerSize = 512)
        : values_(std::move(values)), headerSize_(headerSize) {
        for (size_t i = 0; i < symbols_.size(); ++i)
            symbols_[i] = static_cast<uint8_t>(0x30 + 11 * i);  // distinct, none is the filler
    }

    // The writer's `kIdentityCode` is expected as 20005 at image offset 276, so by default a
    // layout file carries the same identity as an encoded one.
    uint32_t identity = 20005;
    // Written as the single byte at image offset 296; `DecodeModeFile` reports it as
    // `header.passwordMark`.
    uint8_t passwordMark = 0;
    // Six numbers stored as 32-bit little-endian values at 306, 311, … 331. The gap byte after
    // each one stays filler.
    std::array<uint32_t, 6> date = {2023, 12, 31, 23, 59, 58};

    // Fields go at fixed offsets: header size at 256, count at 266, identity at 276, zeros at 286
    // and 301, and the password mark at 296. The values start at `headerSize_`, and a 4-byte CRC
    // comes last. For 923 values: 512 + 2 * 923 + 4 = 2362 bytes.
    std::vector<uint8_t> Image() const {
        std::vector<uint8_t> image(headerSize_ + 2 * values_.size() + 4, kFiller);
        // The symbol table sits in the plain head at bytes 20..39, so a reader can find it before
        // decoding anything.
        std::copy(symbols_.begin(), symbols_.end(), image.begin() + 20);
        Put(image, 256, headerSize_);
        Put(image, 266, static_cast<uint32_t>(values_.size()));
        Put(image, 276, identity);
        Put(image, 286, 0);
        image[296] = passwordMark;
        Put(image, 301, 0);
        for (size_t i = 0; i < date.size(); ++i)
            Put(image, 306 + 5 * i, date[i]);
        for (size_t i = 0; i < values_.size(); ++i) {
            image[headerSize_ + 2 * i] = static_cast<uint8_t>(values_[i]);
            image[headerSize_ + 2 * i + 1] = static_cast<uint8_t>(values_[i] >> 8);
        }
        const size_t crcAt = headerSize_ + 2 * values_.size();
        // This must come after every other byte is set, since the CRC is taken over bytes 0 to
        // `crcAt`. It is a 16-bit CRC written through the 32-bit `Put`, so the two bytes after it
        // are zero.
        Put(image, crcAt, Crc16Modbus(std::span(image).first(crcAt)));
        return image;
    }
    // Takes any image, including a deliberately changed one, and stores it with this file's symbol
    // table. The first 256 bytes are copied, then each later byte becomes two symbols. For
    // example, 0xA3 becomes `symbols_[10]`, `symbols_[3]`.
    std::vector<uint8_t> Stored(const std::vector<uint8_t>& image) const {
        std::vector<uint8_t> stored(image.begin(), image.begin() + 256);
        for (size_t i = 256; i < image.size(); ++i) {
            stored.push_back(symbols_[image[i] >> 4]);
            stored.push_back(symbols_[image[i] & 0xF]);
        }
        return stored;
    }
    std::vector<uint8_t> Stored() const { return Stored(Image()); }

    // The logical image of any stored file, read back by the same layout.
    static std::vector<uint8_t> ImageOf(const std::vector<uint8_t>& stored) {
        std::vector<uint8_t> image(stored.begin(), stored.begin() + 256);
        // Searches the stored file's own table, so it can also read encoder output with its random
        // symbols. An unknown byte records a test failure and reads as 0, whereas the decoder
        // reads it as F.
        auto nibble = [&](uint8_t symbol) {
            for (size_t n = 0; n < 16; ++n)
                if (stored[20 + n] == symbol) return static_cast<uint8_t>(n);
            ADD_FAILURE() << "byte " << int{symbol} << " is not one of the first 16 symbols";
            return uint8_t{0};
        };
        // Steps over stored bytes in pairs; a trailing odd byte is ignored.
        for (size_t i = 256; i + 1 < stored.size(); i += 2)
            image.push_back(static_cast<uint8_t>(nibble(stored[i]) << 4 | nibble(stored[i + 1])));
        return image;
    }
    // Little-endian read; the top byte is cast before the shift so that byte values of 0x80 and up
    // do not shift into the sign bit of `int`.
    static uint32_t Get(const std::vector<uint8_t>& image, size_t at) {
        return image[at] | image[at + 1] << 8 | image[at + 2] << 16 |
               static_cast<uint32_t>(image[at + 3]) << 24;
    }

  private:
    // Low byte first, matching `Get` and the value bytes of `Image`.
    static void Put(std::vector<uint8_t>& image, size_t at, uint32_t value) {
        for (size_t i = 0; i < 4; ++i)
            image[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }

    std::vector<uint16_t> values_;
    uint32_t headerSize_;
    std::array<uint8_t, 20> symbols_{};
};

// 4468 = 256 plain bytes + 2 * (2362 - 256) symbols, for 923 values behind a 512-byte header.
TEST(ModeFileLayoutTest, AFileBuiltFromTheLayoutIsReadFieldByField) {
    LayoutFile layout(SampleValues(kSlotCount, 21));
    layout.identity = 4242;
    layout.passwordMark = 1;
    const std::vector<uint8_t> stored = layout.Stored();
    EXPECT_EQ(stored.size(), 4468u);
    const DecodedModeFile file = DecodeModeFile(stored);
    ASSERT_TRUE(file.crcHolds);
    EXPECT_EQ(file.header.headerSize, 512);
    EXPECT_EQ(file.header.count, kSlotCount);
    EXPECT_EQ(file.header.identity, 4242);
    EXPECT_EQ(file.header.passwordMark, 1);
    EXPECT_EQ(file.header.date, (ModeFileDate{2023, 12, 31, 23, 59, 58}));
    EXPECT_EQ(file.values, SampleValues(kSlotCount, 21));
}

// A 600-byte header moves the values to image offset 600, so the decoder must take their start
// from the field at 256, not assume 512.
TEST(ModeFileLayoutTest, ValuesStartWhereTheHeaderSizeSays) {
    const auto values = SampleValues(40, 22);
    const DecodedModeFile file = DecodeModeFile(LayoutFile(values, 600).Stored());
    ASSERT_TRUE(file.crcHolds);
    EXPECT_EQ(file.header.headerSize, 600);
    EXPECT_EQ(file.values, values);
}

// The CRC field starts at 512 + 2 * 923 = 2358.
TEST(ModeFileLayoutTest, TheCrcCoversEveryByteBeforeItAndNoMore) {
    const LayoutFile layout(SampleValues(kSlotCount, 23));
    const std::vector<uint8_t> image = layout.Image();
    const size_t crcAt = 512 + 2 * kSlotCount;
    // Filler in the plain head, filler in the encoded header, the last value byte.
    for (size_t at : {size_t{0}, size_t{45}, size_t{255}, size_t{400}, crcAt - 1}) {
        std::vector<uint8_t> changed = image;
        // The change is made in the image and then stored with the same symbol table, so the
        // stored file stays well formed and only the CRC can reveal the change.
        changed[at] ^= 0x01;
        EXPECT_FALSE(DecodeModeFile(layout.Stored(changed)).crcHolds) << at;
    }
    // Bytes after the 4-byte CRC field are not covered.
    std::vector<uint8_t> longer = image;
    // One extra image byte becomes two extra stored symbols after the CRC. The decoder still
    // checks only the range before the CRC field.
    longer.push_back(0x12);
    EXPECT_TRUE(DecodeModeFile(layout.Stored(longer)).crcHolds);
    // A CRC over one byte fewer does not hold.
    std::vector<uint8_t> shortRange = image;
    // The CRC of the first 2357 bytes is put where the CRC of 2358 bytes belongs. The check must
    // fail, which fixes the covered range at exactly `crcAt` bytes.
    const uint16_t crc = Crc16Modbus(std::span(image).first(crcAt - 1));
    shortRange[crcAt] = static_cast<uint8_t>(crc);
    shortRange[crcAt + 1] = static_cast<uint8_t>(crc >> 8);
    EXPECT_FALSE(DecodeModeFile(layout.Stored(shortRange)).crcHolds);
}

// This is the reverse of the layout tests: the encoder's output is read back with the independent
// layout decoder, with a date unlike `kDate` so each date field is checked.
TEST(ModeFileLayoutTest, TheWriterPutsEveryFieldWhereTheLayoutHasIt) {
    const auto values = SampleValues(kSlotCount, 24);
    std::mt19937 random(25);
    const std::vector<uint8_t> stored =
        EncodeModeFile(values, kIdentityCode, {2031, 1, 2, 3, 4, 5}, random);
    ASSERT_EQ(stored.size(), 4468u);
    const std::vector<uint8_t> image = LayoutFile::ImageOf(stored);
    // 512 + 1846 + 4 = 2362 logical bytes for 4468 stored ones.
    ASSERT_EQ(image.size(), 512u + 2 * kSlotCount + 4);
    EXPECT_EQ(LayoutFile::Get(image, 256), 512u);
    EXPECT_EQ(LayoutFile::Get(image, 266), static_cast<uint32_t>(kSlotCount));
    EXPECT_EQ(LayoutFile::Get(image, 276), 20005u);
    EXPECT_EQ(LayoutFile::Get(image, 286), 0u);
    EXPECT_EQ(image[296], 0);
    EXPECT_EQ(LayoutFile::Get(image, 301), 0u);
    const uint32_t date[] = {2031, 1, 2, 3, 4, 5};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(LayoutFile::Get(image, 306 + 5 * i), date[i]) << i;
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(image[512 + 2 * i] | image[512 + 2 * i + 1] << 8, values[i]) << i;
    const size_t crcAt = 512 + 2 * kSlotCount;
    EXPECT_EQ(LayoutFile::Get(image, crcAt), Crc16Modbus(std::span(image).first(crcAt)));
}

// `ModeFileSize` gives the stored size without encoding: 4468 for 923 values.
TEST(ModeFileCodecTest, FullFileHasTheStoredSizeAndHeader) {
    const auto values = SampleValues(kSlotCount, 1);
    const auto stored = Encode(values, 2);
    EXPECT_EQ(stored.size(), 4468u);
    EXPECT_EQ(ModeFileSize(kSlotCount), 4468u);
    const DecodedModeFile file = DecodeModeFile(stored);
    ASSERT_TRUE(file.complete);
    EXPECT_TRUE(file.crcHolds);
    EXPECT_EQ(file.header.headerSize, 512);
    EXPECT_EQ(file.header.count, kSlotCount);
    EXPECT_EQ(file.header.identity, kIdentityCode);
    EXPECT_EQ(file.header.passwordMark, 0);
    EXPECT_EQ(file.header.date, kDate);
    EXPECT_EQ(file.values, values);
}

TEST(ModeFileCodecTest, TwoFilesOfTheSameValuesDifferButDecodeEqual) {
    const auto values = SampleValues(kSlotCount, 1);
    const auto first = Encode(values, 10);
    const auto second = Encode(values, 11);
    EXPECT_NE(Symbols(first), Symbols(second));
    // Besides the symbol tables, the plain bytes before the table differ too, because they are
    // random filler.
    EXPECT_FALSE(std::equal(first.begin(), first.begin() + kModeSymbolOffset, second.begin()));
    EXPECT_EQ(DecodeModeFile(first).values, DecodeModeFile(second).values);
}

// Each of 200 seeds must give 20 different bytes. A repeated symbol would give two nibbles the
// same stored byte.
TEST(ModeFileCodecTest, SymbolsAreTwentyDistinctBytes) {
    for (uint32_t seed = 0; seed < 200; ++seed) {
        const auto symbols = Symbols(Encode({1, 2, 3}, seed));
        EXPECT_EQ(std::set<uint8_t>(symbols.begin(), symbols.end()).size(), kModeSymbolCount)
            << seed;
    }
}

// From the end of the plain head on, only the first 16 table entries may appear; the 4 spare
// symbols never encode a nibble.
TEST(ModeFileCodecTest, EncodedPartUsesOnlyTheFirstSixteenSymbols) {
    const auto stored = Encode(SampleValues(50, 3), 4);
    const auto symbols = Symbols(stored);
    const std::set<uint8_t> first16(symbols.begin(), symbols.begin() + 16);
    for (size_t i = kModePlainBytes; i < stored.size(); ++i)
        ASSERT_TRUE(first16.count(stored[i])) << i;
}

// The four logical offsets are: 300, header filler; 512, the first value's low byte; 2357, the
// last value's high byte; and 2358, the first CRC byte. Each of their two stored bytes is changed
// in turn.
TEST(ModeFileCodecTest, AnyChangedEncodedByteBreaksTheCrc) {
    const auto values = SampleValues(kSlotCount, 5);
    const auto stored = Encode(values, 6);
    const auto symbols = Symbols(stored);
    // In the header, the first value, the last value and the CRC field.
    for (size_t at : {size_t{300}, size_t{512}, size_t{512 + 2 * 922 + 1}, size_t{512 + 2 * 923}}) {
        for (size_t pos : {HighNibbleAt(at), HighNibbleAt(at) + 1}) {
            auto changed = stored;
            const auto nibble =
                std::find(symbols.begin(), symbols.begin() + 16, stored[pos]) - symbols.begin();
            changed[pos] = symbols[(nibble + 1) % 16];
            const DecodedModeFile file = DecodeModeFile(changed);
            EXPECT_FALSE(file.crcHolds) << pos;
            // On a failed CRC the decoder returns no values at all, not the damaged ones.
            EXPECT_TRUE(file.values.empty()) << pos;
        }
    }
}

TEST(ModeFileCodecTest, ByteOutsideTheSymbolTableReadsAsNibbleF) {
    std::vector<uint16_t> values = {0x1234, 0xF0F0, 0x5678};
    auto stored = Encode(values, 7);
    const auto symbols = Symbols(stored);
    // Takes the smallest byte that is not one of the 16 nibble symbols. At most 16 of the 256 byte
    // values are excluded, so the loop ends.
    uint8_t outside = 0;
    while (std::find(symbols.begin(), symbols.begin() + 16, outside) != symbols.begin() + 16)
        ++outside;
    // Value 1 is stored low byte first: its low byte's high nibble is F, so an unknown symbol
    // there still decodes to the same value and the CRC holds.
    stored[HighNibbleAt(512 + 2)] = outside;
    DecodedModeFile file = DecodeModeFile(stored);
    ASSERT_TRUE(file.crcHolds);
    EXPECT_EQ(file.values, values);
    // In place of a 0 nibble it reads as F and the CRC no longer holds.
    stored[HighNibbleAt(512 + 2) + 1] = outside;
    EXPECT_FALSE(DecodeModeFile(stored).crcHolds);
}

TEST(ModeFileCodecTest, SymbolsBeyondTheSixteenthAreNotNibbles) {
    // The four spare symbols decode as F like any other unknown byte.
    std::vector<uint16_t> values = {0x00FF};
    auto stored = Encode(values, 8);
    // 0x00FF is stored low byte first, so logical byte 512 is 0xFF and its high nibble is F.
    // Putting spare symbol 17 there leaves the decoded byte unchanged.
    stored[HighNibbleAt(512)] = stored[kModeSymbolOffset + 17];
    EXPECT_TRUE(DecodeModeFile(stored).crcHolds);
}

// The cuts are: none left; inside the plain head; the plain head exactly; 414 stored bytes, which
// carry logical bytes through 334 (the end of the date field) but not the rest of the 512-byte
// header; one byte short; and part way into the values.
TEST(ModeFileCodecTest, TruncatedOrOversizedDeclarationsNeverReadPastTheData) {
    const auto stored = Encode(SampleValues(kSlotCount, 9), 10);
    for (size_t size :
         {size_t{0}, size_t{255}, size_t{256}, size_t{335 * 2 - 256}, size_t{4467}, size_t{4000}}) {
        const std::vector<uint8_t> cut(stored.begin(),
                                       stored.begin() + std::min(size, stored.size()));
        const DecodedModeFile file = DecodeModeFile(cut);
        EXPECT_FALSE(file.complete) << size;
        EXPECT_TRUE(file.values.empty()) << size;
    }
    // A count far beyond the file is refused, not followed.
    auto huge = stored;
    // Sets the high nibble of the count's top byte to 7, making the count at least 0x70000000. The
    // header still parses, but the file cannot hold that many values.
    huge[HighNibbleAt(266 + 3)] = stored[kModeSymbolOffset + 7];
    const DecodedModeFile file = DecodeModeFile(huge);
    EXPECT_TRUE(file.headerRead);
    EXPECT_FALSE(file.complete);
}

TEST(ModeFileCodecTest, DescribesAFileForTheCommandLine) {
    auto stored = Encode(SampleValues(kSlotCount, 11), 12);
    EXPECT_EQ(DescribeModeFile(stored),
              "identity: 20005\nvalues: 923\nheader: 512 bytes\nwritten: 2024-05-17 21:08:59\n"
              "password: none\ncrc: holds\n");
    std::mt19937 random(1);
    // The extra argument sets the password mark to 1, which the description reports as locked.
    const auto locked = EncodeModeFile(SampleValues(3, 1), 4242, kDate, random, 1);
    EXPECT_NE(DescribeModeFile(locked).find("identity: 4242\nvalues: 3\n"), std::string::npos);
    EXPECT_NE(DescribeModeFile(locked).find("password: locked\n"), std::string::npos);
    // Swaps in the first or second table symbol, whichever differs from the current one, so
    // logical byte 600 changes and the CRC no longer matches.
    stored[HighNibbleAt(600)] = stored[HighNibbleAt(600)] == stored[kModeSymbolOffset]
                                    ? stored[kModeSymbolOffset + 1]
                                    : stored[kModeSymbolOffset];
    EXPECT_NE(DescribeModeFile(stored).find("crc: mismatch\n"), std::string::npos);
    // 1000 stored bytes still hold the whole header but not the values and CRC.
    stored.resize(1000);
    EXPECT_NE(DescribeModeFile(stored).find("crc: file shorter than its header and values\n"),
              std::string::npos);
    // 100 zero bytes do not even reach the plain head's end, so no header is read.
    EXPECT_EQ(DescribeModeFile(std::vector<uint8_t>(100)),
              "not a mode file: too short for a header\n");
}

class ModeFileStoreTest : public ::testing::Test {
  protected:
    // Each call makes a new file utility over the same temporary places. This way, saving and
    // loading never share in-memory state.
    CZB_FileData Store() const { return CZB_FileData(places.Places()); }
    // Values are `int32_t` here but are stored as 16 bits, so slots 5 and 6 check that only the
    // low 16 bits are kept.
    static std::vector<int32_t> Table(uint32_t seed) {
        const auto low = SampleValues(kSlotCount, seed);
        std::vector<int32_t> values(low.begin(), low.end());
        values[5] = -1;  // a signed slot keeps its low 16 bits
        // 0x12345 keeps 0x2345.
        values[6] = 0x12345;
        return values;
    }
    static std::vector<uint16_t> Low16(const std::vector<int32_t>& values) {
        std::vector<uint16_t> low;
        for (int32_t v : values)
            low.push_back(static_cast<uint16_t>(v & 0xFFFF));
        return low;
    }
    TempPlaces places;
};

TEST_F(ModeFileStoreTest, FullTableSurvivesASaveAndALoad) {
    const auto table = Table(1);
    CZB_FileData writer = Store();
    EXPECT_EQ(writer.SaveValues("mode.qvd", table), kFileOk);
    // The saved table has the same 4468-byte size as the codec's own output.
    EXPECT_EQ(fs::file_size(places.Current() / "mode.qvd"), 4468u);

    CZB_FileData reader = Store();
    ASSERT_EQ(reader.LoadValues("mode.qvd"), kFileOk);
    EXPECT_EQ(reader.Values(), Low16(table));
    EXPECT_EQ(reader.Header().identity, kIdentityCode);
    EXPECT_EQ(reader.Header().count, kSlotCount);
    EXPECT_EQ(reader.Header().passwordMark, 0);
    // The date in the loaded header is the creation time the writer recorded while saving.
    EXPECT_EQ(reader.Header().date, writer.CreationTime());
}

TEST_F(ModeFileStoreTest, TwoSavesOfOneStateDifferOnDiskButLoadEqual) {
    const auto table = Table(2);
    ASSERT_EQ(Store().SaveValues("a.qvd", table), kFileOk);
    ASSERT_EQ(Store().SaveValues("b.qvd", table), kFileOk);
    const std::string a = TempPlaces::Read(places.Current() / "a.qvd");
    const std::string b = TempPlaces::Read(places.Current() / "b.qvd");
    // The first 40 bytes include the random filler and the symbol table at 20..39, so two saves of
    // one table differ there.
    EXPECT_NE(a.substr(0, 40), b.substr(0, 40));
    CZB_FileData first = Store(), second = Store();
    ASSERT_EQ(first.LoadValues("a.qvd"), kFileOk);
    ASSERT_EQ(second.LoadValues("b.qvd"), kFileOk);
    EXPECT_EQ(first.Values(), second.Values());
}

TEST_F(ModeFileStoreTest, OneChangedStoredByteGivesTheCrcResult) {
    ASSERT_EQ(Store().SaveValues("mode.qvd", Table(3)), kFileOk);
    std::string bytes = TempPlaces::Read(places.Current() / "mode.qvd");
    // Logical byte 700 is inside the values, which start at 512.
    const size_t pos = HighNibbleAt(700);
    // Another symbol of the table, so the byte decodes to another nibble.
    bytes[pos] = bytes[pos] == bytes[kModeSymbolOffset] ? bytes[kModeSymbolOffset + 1]
                                                        : bytes[kModeSymbolOffset];
    TempPlaces::Write(places.Current() / "mode.qvd", bytes);
    CZB_FileData reader = Store();
    // A stored byte that decodes to another nibble makes the load fail with `kFileCorrupt` and
    // leaves the values empty.
    EXPECT_EQ(reader.LoadValues("mode.qvd"), kFileCorrupt);
    EXPECT_TRUE(reader.Values().empty());
    EXPECT_EQ(reader.Header().count, kSlotCount);  // the header is read before the CRC check
}

TEST_F(ModeFileStoreTest, LoadResults) {
    // 300 bytes are longer than the 256-byte plain head but far short of a header and values, so
    // the file opens but reads as corrupt.
    TempPlaces::Write(places.Current() / "short.qvd", std::string(300, 'x'));
    CZB_FileData reader = Store();
    EXPECT_EQ(reader.LoadValues(""), kFileEmptyName);
    EXPECT_EQ(reader.LoadValues("missing.qvd"), kFileCannotOpen);
    EXPECT_EQ(reader.LoadValues("short.qvd"), kFileCorrupt);
    fs::create_directory(places.Current() / "dir.qvd");
    // A directory with the file's name cannot be opened as a file, so it gives `kFileCannotOpen`,
    // like a missing file.
    EXPECT_EQ(reader.LoadValues("dir.qvd"), kFileCannotOpen);
}

TEST_F(ModeFileStoreTest, SaveOverAnExistingFileReportsItAndReplacesIt) {
    ASSERT_EQ(Store().SaveValues("mode.qvd", Table(4)), kFileOk);
    // Replacing a file reports `kFileExisted`, yet the new values are written, as the load below
    // shows.
    EXPECT_EQ(Store().SaveValues("mode.qvd", Table(5)), kFileExisted);
    CZB_FileData reader = Store();
    ASSERT_EQ(reader.LoadValues("mode.qvd"), kFileOk);
    EXPECT_EQ(reader.Values(), Low16(Table(5)));
    EXPECT_EQ(Store().SaveValues("", Table(5)), kFileEmptyName);
    // Nothing is left beside it: the temporary copy was renamed into place.
    EXPECT_EQ(std::distance(fs::directory_iterator(places.Current()), fs::directory_iterator()), 1);
}

// The current place is a regular file, so the save goes to the fallback directory. That directory
// does not exist yet and is created by the save.
TEST_F(ModeFileStoreTest, SaveFallsBackAndCreatesTheFallbackDirectory) {
    // A current "directory" that is a file: nothing can be created in it.
    FilePlaces blocked = places.Places();
    blocked.current = places.Current() / "not-a-directory";
    TempPlaces::Write(blocked.current, "x");
    CZB_FileData writer(blocked);
    EXPECT_EQ(writer.SaveValues("mode.qvd", Table(6)), kFileOk);
    EXPECT_TRUE(fs::exists(places.FallbackDir() / "mode.qvd"));

    CZB_FileData reader(blocked);
    ASSERT_EQ(reader.LoadValues("mode.qvd"), kFileOk);
    EXPECT_EQ(reader.Values(), Low16(Table(6)));
    // Once the named place has no copy, `FullPathOf` resolves the name to the fallback copy.
    EXPECT_EQ(reader.FullPathOf("mode.qvd"), (places.FallbackDir() / "mode.qvd").string());
}

TEST_F(ModeFileStoreTest, SaveThatCannotBeCreatedAnywhere) {
    FilePlaces blocked = places.Places();
    blocked.current = places.Current() / "not-a-directory";
    // The fallback lies below that same regular file, so neither place can be created.
    blocked.fallback = (places.Current() / "not-a-directory" / "fallback/").string();
    TempPlaces::Write(blocked.current, "x");
    EXPECT_EQ(CZB_FileData(blocked).SaveValues("mode.qvd", Table(7)), kFileCannotCreate);
}

// A directory with the target's name is left in place, and the file is written to the fallback
// instead.
TEST_F(ModeFileStoreTest, ATargetThatIsADirectoryGoesToTheFallback) {
    fs::create_directory(places.Current() / "mode.qvd");
    CZB_FileData writer = Store();
    EXPECT_EQ(writer.SaveValues("mode.qvd", Table(10)), kFileOk);
    EXPECT_TRUE(fs::is_directory(places.Current() / "mode.qvd"));
    EXPECT_EQ(writer.FullPathOf("mode.qvd"), (places.FallbackDir() / "mode.qvd").string());
    CZB_FileData reader = Store();
    ASSERT_EQ(reader.LoadValues("mode.qvd"), kFileOk);
    EXPECT_EQ(reader.Values(), Low16(Table(10)));
}

TEST_F(ModeFileStoreTest, TargetsThatCannotBeWrittenAnywhereGiveTheCreateResult) {
    places.MakeFallback();
    fs::create_directory(places.Current() / "mode.qvd");
    fs::create_directory(places.FallbackDir() / "mode.qvd");
    CZB_FileData writer = Store();
    EXPECT_EQ(writer.SaveValues("mode.qvd", Table(11)), kFileCannotCreate);
    // Neither place holds a regular file with that name, so the path resolves to an empty string.
    EXPECT_EQ(writer.FullPathOf("mode.qvd"), "");
    // A fallback below a file cannot be made; the named place is a directory.
    FilePlaces blocked = places.Places();
    blocked.fallback = (places.Current() / "plain" / "fallback/").string();
    TempPlaces::Write(places.Current() / "plain", "x");
    EXPECT_EQ(CZB_FileData(blocked).SaveValues("mode.qvd", Table(11)), kFileCannotCreate);
}

// After the only copy is moved into the fallback, a save in the named place reports `kFileExisted`
// and removes the fallback copy, so only one copy is left.
TEST_F(ModeFileStoreTest, SavingWhereNamedRemovesTheOlderFallbackCopy) {
    places.MakeFallback();
    ASSERT_EQ(Store().SaveValues("mode.qvd", Table(8)), kFileOk);
    fs::rename(places.Current() / "mode.qvd", places.FallbackDir() / "mode.qvd");
    EXPECT_EQ(Store().SaveValues("mode.qvd", Table(9)), kFileExisted);
    EXPECT_TRUE(fs::exists(places.Current() / "mode.qvd"));
    EXPECT_FALSE(fs::exists(places.FallbackDir() / "mode.qvd"));
}

}  // namespace
}  // namespace velto::test
