// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/audio_button_manager.h"
#include "common/audio_manager.h"
#include "common/ui_audio_clips.h"
#include "tests/common/service_test_support.h"

using engine::Element;

namespace {

// Checks sound effects together with the stored switch that turns them on and off. Build makes an
// AudioManager, a table of clips and a sound button, then runs one frame in which the missing
// switch is stored and the button's picture chosen. The preference "SoundPlayerPref" is what ties
// them together: the button writes it, and the manager obeys it when given a clip from the table.
// Tests that need another starting value must store it before Build.
struct AudioTest : ::testing::Test, ServiceTestBase {
    AudioManager* manager = nullptr;
    UiAudioClips* clips = nullptr;
    AudioButtonManager* button = nullptr;
    engine::Image* picture = nullptr;

    void Build() {
        Load("Audio", [this](Element& root) {
            manager = &root.CreateChild("AudioManager").AddComponent<AudioManager>();
            clips = &root.CreateChild("Clips").AddComponent<UiAudioClips>();
            Element& b = root.CreateChild("SoundButton");
            picture = &b.AddComponent<engine::Image>();
            button = &b.AddComponent<AudioButtonManager>();
            button->mAudioImage = picture;
        });
        driver.Step(0);
    }
};

TEST_F(AudioTest, FirstStartStoresSoundOnAndEffectsPlay) {
    Build();
    // The default of -1 keeps a missing key apart from a stored 0, which means off.
    EXPECT_EQ(Prefs().GetInt("SoundPlayerPref", -1), 1);
    EXPECT_EQ(picture->sprite.name, "sound_on");
    SoundPlayer* player = manager->PlayAudioClip(clips->mCardPlay);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.Plays()[0].clip, "card_play");
    // The volume belongs to the clip in the table, and it shows up again in the logged line.
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 0.5f);
    EXPECT_TRUE(sink.Contains("Play audio clipAudioClips(card_play, 0.5)"));
}

TEST_F(AudioTest, TheSwitchGoesOffAndOnAgain) {
    Build();
    button->OnAudioClick();
    EXPECT_EQ(Prefs().GetInt("SoundPlayerPref", -1), 0);
    EXPECT_EQ(picture->sprite.name, "sound_off");
    button->OnAudioClick();
    EXPECT_EQ(Prefs().GetInt("SoundPlayerPref", -1), 1);
    EXPECT_EQ(picture->sprite.name, "sound_on");
}

TEST_F(AudioTest, WithSoundOffNothingPlaysAndNoPlayerIsMade) {
    // Stored before Build: the start fills in a missing switch only and leaves a 0 as it is.
    Prefs().SetInt("SoundPlayerPref", 0);
    Build();
    EXPECT_EQ(picture->sprite.name, "sound_off");
    EXPECT_EQ(manager->PlayAudioClip(clips->mPlayerTurn), nullptr);
    // The switch is looked at before a player is taken, so a silent call does not make the pool
    // grow.
    EXPECT_TRUE(manager->audioSources.empty());
    EXPECT_TRUE(audio.Plays().empty());
    // The direct form plays whatever the switch says.
    EXPECT_NE(manager->PlayAudioClip("trick_win", 0.8f), nullptr);
    EXPECT_EQ(audio.Plays().size(), 1u);
}

TEST_F(AudioTest, OverlappingEffectsUseSeparatePlayersAndFreeOnesAreReused) {
    Build();
    // No time passes between the three calls, so each one finds the earlier players busy and needs
    // a new one.
    SoundPlayer* p1 = manager->PlayAudioClip(clips->mCardPlay);
    SoundPlayer* p2 = manager->PlayAudioClip(clips->mPlayerTurn);
    SoundPlayer* p3 = manager->PlayAudioClip(clips->mPlayerTrickWinSound);
    EXPECT_NE(p1, p2);
    EXPECT_NE(p2, p3);
    EXPECT_NE(p1, p3);
    EXPECT_EQ(manager->audioSources.size(), 3u);
    driver.RunFor(1);  // the headless clips last 0.3 s
    // After a second all three are free. The first in the pool is taken again and the pool stays
    // at three.
    EXPECT_EQ(manager->PlayAudioClip(clips->mCardPlay), p1);
    EXPECT_EQ(manager->audioSources.size(), 3u);
}

TEST_F(AudioTest, AnyStoredValueOtherThanOneIsOffAndTheSwitchTurnsItOn) {
    Prefs().SetInt("SoundPlayerPref", 5);
    Build();
    EXPECT_EQ(picture->sprite.name, "sound_off");
    EXPECT_EQ(manager->PlayAudioClip(clips->mCardPlay), nullptr);
    // Pressing from 5 gives 1: the switch goes to off only from on, and anything that counts as
    // off goes to on.
    button->OnAudioClick();
    EXPECT_EQ(Prefs().GetInt("SoundPlayerPref", -1), 1);
    EXPECT_EQ(picture->sprite.name, "sound_on");
}

TEST_F(AudioTest, ASwitchStoredAsTextReadsAsOnAndThePressRepairsIt) {
    // A text is no number, yet it counts as on, where the number 5 counts as off. The press
    // therefore switches to off and replaces the text with the number 0.
    Prefs().SetString("SoundPlayerPref", "on");
    Build();
    EXPECT_EQ(picture->sprite.name, "sound_on");
    EXPECT_NE(manager->PlayAudioClip(clips->mCardPlay), nullptr);
    button->OnAudioClick();
    EXPECT_EQ(Prefs().GetInt("SoundPlayerPref", -1), 0);
    EXPECT_EQ(picture->sprite.name, "sound_off");
}

TEST_F(AudioTest, OneManagerForTheRunAndSceneClipsTakeOverWhenTheOldAreGone) {
    Build();
    // With the key removed, and the first manager's start already over, a 1 found later was
    // written by the duplicate before it went away.
    Prefs().DeleteKey("SoundPlayerPref");
    AudioManager* second = nullptr;
    UiAudioClips* nextClips = nullptr;
    Load("Next", [&](Element& root) {
        second = &root.CreateChild("AudioManager").AddComponent<AudioManager>();
        nextClips = &root.CreateChild("Clips").AddComponent<UiAudioClips>();
    });
    engine::Ref<AudioManager> ref(second);
    driver.Step(0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(AudioManager::instance.Get(), manager);
    EXPECT_EQ(Prefs().GetInt("SoundPlayerPref", -1), 1);  // the duplicate still fills a missing switch
    // The clip table belongs to its scene, so the new scene's table takes over, while the manager
    // lives on from the first scene.
    EXPECT_EQ(UiAudioClips::instance.Get(), nextClips);
}

TEST_F(AudioTest, ASecondClipTableInTheSameSceneDoesNotTakeOver) {
    Build();
    UiAudioClips* extra = &engine.SceneRoot().CreateChild("Extra").AddComponent<UiAudioClips>();
    // The table was added outside a scene load, so its awake step is run here, without waiting for
    // a frame. The existing table is still alive and keeps its place.
    engine.AwakePending();
    EXPECT_NE(UiAudioClips::instance.Get(), extra);
    EXPECT_EQ(UiAudioClips::instance.Get(), clips);
}

}  // namespace
