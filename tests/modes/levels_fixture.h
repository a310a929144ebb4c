#pragma once
// What the level screens' tests share: the menu fixture (button atlas, ads, tree lookups), a
// recorder of played sounds, fresh globals, and helpers to find where things stand.
#include <algorithm>
#include <string>
#include <vector>

#include "base/globals.h"
#include "engine/files/dictionary_file.h"
#include "engine/files/file_utils.h"
#include "engine/files/key_value_store.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "kana/card_sprite.h"
#include "modes/level_menu_quiz.h"
#include "services/sound.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/recording_audio.h"

namespace levels_test {

using menu_test::findAll;
using menu_test::findAllOf;
using menu_test::findFirst;

class LevelsTest : public menu_test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Sound::preLoadSound();
        audio_->clear();
        nGameMode = 1;
        nLevelActivo = 1;
        nLevelActivoMax = 1;
        scoreCounter = 0;
        numPregunta = num_aciertos = 0;
        vPreguntas.clear();
    }
    void TearDown() override {
        pDictionarySoundList.clear();
        MenuTest::TearDown();
    }

    // The screen the controller has asked for, else the running one.
    template <class T>
    static T* shownOrNext() {
        engine::Director& director = engine::Director::instance();
        engine::Scene* scene = director.getNextScene() ? director.getNextScene() : director.getRunningScene();
        return findFirst<T>(scene);
    }

    template <class T>
    T* show(engine::Scene* scene) {
        runScene(scene);
        return dynamic_cast<T*>(runningLayer());
    }

    static engine::Vec2 worldOf(const engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }

    static std::vector<std::string> textsUnder(engine::Node* root) {
        std::vector<std::string> texts;
        for (engine::Label* label : findAllOf<engine::Label>(root)) texts.push_back(label->getString());
        return texts;
    }

    // The texts of the labels under `root` that are drawn (their node and every parent visible).
    static std::vector<std::string> shownTextsUnder(engine::Node* root) {
        std::vector<std::string> texts;
        for (engine::Label* label : findAllOf<engine::Label>(root)) {
            bool shown = true;
            for (engine::Node* node = label; node && node != root; node = node->getParent()) shown = shown && node->isVisible();
            if (shown) texts.push_back(label->getString());
        }
        return texts;
    }

    static void store(const std::string& key, int value) {
        engine::KeyValueStore::instance().setIntegerForKey(key, value);
    }
    // Forgets every stored key, in memory and on disk.
    static void clearStore() {
        engine::KeyValueStore& kv = engine::KeyValueStore::instance();
        engine::writeDictionaryFile(engine::ValueMap(), kv.filePath());
        kv.reset();
    }
    // What a later launch would read: the store's file, not what is in memory.
    static int storedOnDisk(const std::string& key) {
        engine::KeyValueStore& kv = engine::KeyValueStore::instance();
        kv.reset();
        return kv.getIntegerForKey(key, -1);
    }

    // How many times the sound file has been played ("gameover2.wav").
    std::size_t played(const std::string& file) const {
        std::size_t count = 0;
        for (const std::string& event : audio_->eventsStartingWith("play "))
            if (event.find("Sound/" + file + " ") != std::string::npos) ++count;
        return count;
    }

    testing_support::RecordingAudio::Installed audio_;
};

// Plays the test screens: answers questions by touching their cards.
class TestPlay : public LevelsTest {
protected:
    // A new test of `level`, showing its first question.
    LevelMenuTest* startTest(int level) {
        nLevelActivo = level;
        LevelMenuTest::incicializacion();
        return show<LevelMenuTest>(LevelMenuTest::scene());
    }
    static LevelMenuTest* current() { return dynamic_cast<LevelMenuTest*>(runningLayer()); }
    static int rightValue() { return vPreguntas[static_cast<std::size_t>(numPregunta)]; }
    static CardSprite* cardOf(LevelMenuTest* screen, int value) {
        for (CardSprite* card : screen->answerCards)
            if (card->cardValue == value) return card;
        return nullptr;
    }
    static CardSprite* wrongCard(LevelMenuTest* screen) {
        for (CardSprite* card : screen->answerCards)
            if (card->cardValue != rightValue()) return card;
        return nullptr;
    }
    // Answers the shown question (after one wrong touch if `miss`) and waits for what follows.
    void answer(bool miss) {
        LevelMenuTest* screen = current();
        ASSERT_NE(screen, nullptr);
        if (miss) tap(wrongCard(screen)->getPosition());
        tap(cardOf(screen, rightValue())->getPosition());
        advance(0.25f);
    }
    // Plays the whole test; the questions whose index is in `missed` get a wrong touch first.
    void playTest(int level, const std::vector<int>& missed) {
        ASSERT_NE(startTest(level), nullptr);
        const std::size_t questions = vPreguntas.size();
        for (std::size_t q = 0; q < questions; ++q)
            answer(std::find(missed.begin(), missed.end(), static_cast<int>(q)) != missed.end());
    }
};

}  // namespace levels_test
