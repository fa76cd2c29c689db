// The list of modules that answered discovery: each listed once, bounded, and forgotten when
// no longer heard.

#include "link/net/net_device_list.h"

#include <gtest/gtest.h>

namespace velto::test {
namespace {

using namespace std::chrono_literals;

class DeviceListTest : public ::testing::Test {
  protected:
    // The list reads time through this lambda, which returns `now` at each call, so tests move
    // time by advancing `now` rather than sleeping.
    DiscoveredDevices devices{[this] { return now; }};
    std::chrono::steady_clock::time_point now{};
};

TEST_F(DeviceListTest, ManyAnsweringHostsFillTheListOnlyUpToItsLimit) {
    // 20000 distinct addresses, far more than kLimit; once the list is full, new addresses are
    // refused instead of evicting earlier ones.
    for (uint32_t address = 1; address <= 20000; ++address)
        devices.Add(0x0A000000 + address);
    ASSERT_EQ(devices.Count(), DiscoveredDevices::kLimit);
    // The first to answer keep their places; the rest were turned away.
    EXPECT_EQ(devices.At(0), 0x0A000001u);
    // Entries stay in answer order, so the last kept one is the kLimit-th address added: the base
    // plus kLimit.
    EXPECT_EQ(devices.At(DiscoveredDevices::kLimit - 1),
              0x0A000000u + static_cast<uint32_t>(DiscoveredDevices::kLimit));
}

TEST_F(DeviceListTest, AModuleNotHeardForItsLifetimeIsDropped) {
    devices.Add(0xC0A80114);
    devices.Add(0xC0A80115);
    now += DiscoveredDevices::kLifetime / 2;
    devices.Add(0xC0A80115);  // heard again
    // At this point the first address is kLifetime + 1s old and has expired, while the refreshed
    // one is only half a lifetime plus 1s old; one more kLifetime expires it too.
    now += DiscoveredDevices::kLifetime / 2 + 1s;
    EXPECT_EQ(devices.Addresses(), std::vector<uint32_t>{0xC0A80115});
    now += DiscoveredDevices::kLifetime;
    EXPECT_EQ(devices.Count(), 0);
}

TEST_F(DeviceListTest, ExpiredPlacesAreFreeForNewModules) {
    for (uint32_t address = 1; address <= DiscoveredDevices::kLimit; ++address)
        devices.Add(address);
    // The list is already full, so this address is turned away.
    devices.Add(0xC0A80114);
    EXPECT_EQ(devices.Count(), DiscoveredDevices::kLimit);
    now += DiscoveredDevices::kLifetime + 1s;
    // Every entry has now outlived kLifetime, so this Add finds room and the list holds only this
    // address.
    devices.Add(0xC0A80114);
    EXPECT_EQ(devices.Addresses(), std::vector<uint32_t>{0xC0A80114});
}

// Remove drops an entry at once, without waiting for its lifetime to run out.
TEST_F(DeviceListTest, AForgottenModuleIsRemoved) {
    devices.Add(0xC0A80114);
    devices.Add(0xC0A80115);
    devices.Remove(0xC0A80114);
    EXPECT_EQ(devices.Addresses(), std::vector<uint32_t>{0xC0A80115});
}

}  // namespace
}  // namespace velto::test
