#include <gtest/gtest.h>

#include "autoplay/PurchaseWatch.h"

namespace autoplay_test {
namespace {

using autoplay::View;
using autoplay::ZoneKind;
using autoplay::ZoneSeen;

ZoneSeen zone(std::uint32_t n, ZoneKind kind, int index, int price, bool open) {
    ZoneSeen z;
    z.object = {n, 1};
    z.kind = kind;
    z.index = index;
    z.price = price;
    z.open = open;
    return z;
}

View frame(double time, std::vector<ZoneSeen> zones) {
    View v;
    v.playing = true;
    v.level = 2;
    v.time = time;
    v.zones = std::move(zones);
    return v;
}

TEST(PurchaseWatch, TellsEachPurchaseFromTheLabelsOnce) {
    autoplay::PurchaseWatch watch;
    // Juicer 0 at 20 coins, paid down to its last coin; table 1 half paid; the exit.
    EXPECT_TRUE(watch
                    .update(frame(1, {zone(1, ZoneKind::Juicer, 0, 20, true),
                                      zone(2, ZoneKind::Table, 1, 40, true),
                                      zone(3, ZoneKind::NextLevel, 0, 300, true)}))
                    .empty());
    EXPECT_TRUE(watch
                    .update(frame(2, {zone(1, ZoneKind::Juicer, 0, 1, true),
                                      zone(2, ZoneKind::Table, 1, 20, true),
                                      zone(3, ZoneKind::NextLevel, 0, 300, true)}))
                    .empty());
    // The last coin: the juicer zone rests and shows the next price.
    auto bought = watch.update(
        frame(3, {zone(1, ZoneKind::Juicer, 0, 120, false), zone(2, ZoneKind::Table, 1, 20, true),
                  zone(3, ZoneKind::NextLevel, 0, 300, true)}));
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].what, "juicer 0");
    EXPECT_EQ(bought[0].price, 20);
    EXPECT_EQ(bought[0].time, 3);
    EXPECT_EQ(bought[0].level, 2);
    // Resting, then open again at the new price: nothing more.
    EXPECT_TRUE(watch
                    .update(frame(4, {zone(1, ZoneKind::Juicer, 0, 120, true),
                                      zone(2, ZoneKind::Table, 1, 20, true),
                                      zone(3, ZoneKind::NextLevel, 0, 300, true)}))
                    .empty());
    // The player walks off the half-paid table zone: a lower price is no purchase.
    // The table zone takes its last coin and goes away with its table bought.
    watch.update(
        frame(5, {zone(1, ZoneKind::Juicer, 0, 120, true), zone(2, ZoneKind::Table, 1, 1, true),
                  zone(3, ZoneKind::NextLevel, 0, 300, true)}));
    bought = watch.update(frame(
        6, {zone(1, ZoneKind::Juicer, 0, 120, true), zone(3, ZoneKind::NextLevel, 0, 300, true)}));
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].what, "table 1");
    EXPECT_EQ(bought[0].price, 40);
}

TEST(PurchaseWatch, ZonesThatGoAwayWithTheirLevelWereNotBought) {
    autoplay::PurchaseWatch watch;
    watch.update(
        frame(1, {zone(1, ZoneKind::Car, 0, 150, true), zone(2, ZoneKind::NextLevel, 0, 1, true)}));
    // The exit is paid: it goes away, the car zone stays.
    auto bought = watch.update(frame(2, {zone(1, ZoneKind::Car, 0, 150, true)}));
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].what, "next level");
    // The next level comes: the old car zone goes, half paid, and is no purchase.
    EXPECT_TRUE(watch.update(frame(3, {zone(7, ZoneKind::Juicer, 0, 30, true)})).empty());
}

}  // namespace
}  // namespace autoplay_test
