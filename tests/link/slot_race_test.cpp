// A change stored while the decoder or the write pass is settling the same slot.  Each round
// starts the two threads together, with the change delayed by a varying few hundred
// nanoseconds so that over the rounds it lands at every point of the settling step; after the
// round the newest value must either be on the device or still be write-pending.

#include <atomic>
#include <thread>

#include "tests/link/codec_fixture.h"

namespace velto::test {
namespace {

constexpr int kSlot = 40;
#if defined(__SANITIZE_THREAD__)
constexpr int kRounds = 10000;  // ThreadSanitizer slows every round down tenfold
#else
constexpr int kRounds = 100000;
#endif
constexpr int kLongestDelay = 150;  // busy-loop steps

// Two distinct 16-bit values per round: the one settled and the newer one.
int32_t Older(int round) {
    return (2 * round) % 60000;
}
int32_t Newer(int round) {
    return Older(round) + 1;
}

void Delay(int steps) {
    std::atomic<int> counter{0};
    for (int i = 0; i < steps; ++i)
        counter.fetch_add(1, std::memory_order_relaxed);
}

// Waits for the other thread without giving up the core at once: the rounds are short.
void AwaitRound(const std::atomic<int>& flag, int round) {
    for (int spins = 0; flag.load(std::memory_order_acquire) != round; ++spins)
        if (spins > 1000) std::this_thread::yield();
}

class SlotRaceTest : public CodecTest {
  protected:
    SlotRaceTest() { table.SetLinkStarted(true); }

    // Runs `settle` on this thread and SetParam(kSlot, Newer(round)) on another, at once, for
    // every round after `prepare`; counts the rounds for which `lost` holds afterwards.
    template <typename Prepare, typename Settle, typename Lost>
    int CountLostRounds(Prepare prepare, Settle settle, Lost lost) {
        std::atomic<int> started{-1};
        std::atomic<int> stored{-1};
        std::thread writer([&] {
            for (int round = 0; round < kRounds; ++round) {
                AwaitRound(started, round);
                table.SetParam(kSlot, Newer(round));
                stored.store(round, std::memory_order_release);
            }
        });
        int lostRounds = 0;
        for (int round = 0; round < kRounds; ++round) {
            prepare(round);
            started.store(round, std::memory_order_release);
            Delay(round * 7 % kLongestDelay);
            settle(round);
            AwaitRound(stored, round);
            if (lost(round)) ++lostRounds;
        }
        writer.join();
        return lostRounds;
    }
};

TEST_F(SlotRaceTest, EchoOfTheOlderValueNeverSettlesTheNewerOne) {
    std::vector<std::vector<uint8_t>> echoes;
    for (int round = 0; round < kRounds; ++round)
        echoes.push_back(Frame(Command::WriteParams, Item(kSlot, Older(round))));
    const int lost = CountLostRounds([&](int round) { table.SetParam(kSlot, Older(round)); },
                                     [&](int round) { Feed(echoes[round]); },
                                     [&](int) { return !table.WritePending(kSlot); });
    EXPECT_EQ(lost, 0) << "rounds whose newer value was never to be sent";
}

TEST_F(SlotRaceTest, LastTryOfTheOlderValueNeverGivesUpTheNewerOne) {
    int32_t sent = -1;
    const int lost = CountLostRounds(
        [&](int round) {
            table.SetParam(kSlot, Older(round));
            table.Slots()[kSlot].retry = kRetryLimit;  // the next send is the slot's last
            wire.frames.clear();
        },
        [&](int) {
            codec.WriteBatch(kSlot, 1);
            const auto& frame = wire.frames.at(0);
            sent = frame[5] << 8 | frame[6];
        },
        [&](int) { return sent != table.Value(kSlot) && !table.WritePending(kSlot); });
    EXPECT_EQ(lost, 0) << "rounds whose newer value was given up unsent";
}

TEST_F(SlotRaceTest, ReadReplyNeverReplacesTheNewerValue) {
    std::vector<std::vector<uint8_t>> replies;
    for (int round = 0; round < kRounds; ++round)
        replies.push_back(Frame(Command::ReadParams, Item(kSlot, Older(round))));
    const int lost = CountLostRounds(
        [&](int round) {
            // A settled slot, as after its echo: the reply may land just before the change.
            table.Slots()[kSlot].StoreSettled(Older(round) + 2);
        },
        [&](int round) { Feed(replies[round]); },
        [&](int round) { return table.Value(kSlot) != Newer(round); });
    EXPECT_EQ(lost, 0) << "rounds whose newer value was replaced by the device's";
}

}  // namespace
}  // namespace velto::test
