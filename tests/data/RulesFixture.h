#pragma once
// A fresh document, a pinned clock, a fixed seed and small tables of our own for the rules
// service tests. Everything the fixture changes on the singletons is put back afterwards
// (FreshGame).
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "tests/support/FreshGame.h"

class RulesFixture : public ::testing::Test {
protected:
    testsupport::FreshGame _fresh;

    void SetUp() override {
        Preference::Instance().DataGame = DataGame();
        Dm().CardsData = &Cards; // FreshGame points it back at the imported cards
        GameClock::SetNow(DateTime(2026, 3, 14, 9, 30));
        engine::Random::InitState(12345);
    }
    void TearDown() override {
        Dm().SetPartInfoProvider(nullptr);
        GameClock::UseSystemClock();
    }

    static DataManager& Dm() { return DataManager::Instance(); }
    static DataGame& Game() { return Preference::Instance().DataGame; }
    static Profile& Player() { return Game().PlayerProfile; }

    // Seven cards with easy sums: card t has levels t+1, 10(t+1), 100(t+1).
    static CardsData MakeCards() {
        CardsData cards;
        for (int t = 0; t < 7; ++t) {
            CardInfo card;
            card.CardId = t;
            const float v = static_cast<float>(t + 1);
            card.CardValues = {v, 10 * v, 100 * v};
            cards.Params.push_back(card);
        }
        return cards;
    }

    void OpenStages(int count) {
        for (int i = 0; i < count; ++i)
            Game().ListStages[static_cast<size_t>(i)].IsOpen = true;
    }

    CardsData Cards = MakeCards();
};
