// The wallet on its own: saturating income, spending only what is there, the stored amounts.
#include <gtest/gtest.h>

#include <limits>

#include "core/GameData.h"
#include "flow/Wallet.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "support/LogCapture.h"
#include "support/TestHarness.h"

namespace {

// A wallet that counts how often its displays were asked to follow.
class CountingWallet : public Wallet {
public:
    int coinShows = 0;
    int diamondShows = 0;

protected:
    void ShowCoins() override { ++coinShows; }
    void ShowDiamonds() override { ++diamondShows; }
};

struct WalletWorld {
    TestHarness h;
    CountingWallet* wallet = nullptr;
    WalletWorld() {
        h.world().BeginBuild();
        wallet = GameObject::Create("Wallet")->AddComponent<CountingWallet>();
        h.world().EndBuild();
        h.RunFrame();
    }
};

}  // namespace

TEST(Wallet, IsTheScenesOneAndPaysAndChargesWithItsDisplaysFollowing) {
    WalletWorld w;
    EXPECT_EQ(Wallet::instance, w.wallet);
    Wallet& wallet = *w.wallet;
    wallet.AddCoins(100);
    EXPECT_EQ(wallet.coin, 100);
    EXPECT_FALSE(wallet.SpendCoins(101)) << "not enough";
    EXPECT_EQ(wallet.coin, 100);
    EXPECT_TRUE(wallet.SpendCoins(100));
    EXPECT_EQ(wallet.coin, 0);
    EXPECT_FALSE(wallet.SpendCoins(-5)) << "a negative price is no price";
    EXPECT_EQ(wallet.coin, 0);
    EXPECT_EQ(w.wallet->coinShows, 2) << "once per change, not for a refused spend";

    wallet.SetDiamond(7);
    EXPECT_FALSE(wallet.SpendDiamonds(8));
    EXPECT_TRUE(wallet.SpendDiamonds(7));
    EXPECT_EQ(wallet.diamond, 0);
    EXPECT_EQ(w.wallet->diamondShows, 2);

    wallet.SetCoin(std::numeric_limits<int64_t>::max() - 1);
    wallet.AddCoins(10);
    EXPECT_EQ(wallet.coin, std::numeric_limits<int64_t>::max()) << "held at the largest count";
}

TEST(Wallet, SavesCoinsInFlightAsArrivedAndReadsANegativeStoreAsNothing) {
    TestHarness h;  // a data folder of its own
    h.world().BeginBuild();
    Wallet* wallet = GameObject::Create("Wallet")->AddComponent<Wallet>();
    h.world().EndBuild();
    GameData game;
    wallet->coin = 40;
    wallet->diamond = 3;
    wallet->SaveCoins(game, std::numeric_limits<int64_t>::max());
    wallet->SaveDiamonds(game);
    EXPECT_EQ(game.Coin(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(game.Diamond(), 3);

    game.SetCoin(-1);
    game.SetDiamond(-2);
    LogCapture log;
    wallet->LoadCoins(game);
    wallet->LoadDiamonds(game);
    EXPECT_EQ(wallet->coin, 0);
    EXPECT_EQ(wallet->diamond, 0);
    EXPECT_TRUE(log.Contains("Coin out of range: -1"));
    EXPECT_TRUE(log.Contains("Diamond out of range: -2"));
}
