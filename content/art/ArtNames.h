// Every generated picture by name, the sizes of the part boxes and where the
// parts sit on a head and a body. Screen builders and the skeletons use these
// names; anything not listed here is not drawn.
//
// Parts (i = catalogue index):
//   "head/{i}"          512x512, face centred          i in 0..kHeadCount-1
//   "eyes/{i}"          kEyesBox, i >= 1 (0 is the empty choice)
//   "mouth/{i}"         kMouthBox, i >= 1
//   "acc/{i}"           kAccBox, i >= 1
//   "body/{i}/torso|arm_l|arm_r|leg_l|leg_r"   see BodyPart below
//   "{kind}/{i}/icon"   200x200 picker icon for every kind above, including
//                       "eyes/0/icon", "mouth/0/icon", "acc/0/icon" (a "none" mark)
//   "dance/{i}/icon"    200x200 note/motion glyph, one colour per dance
#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"

namespace content::art {

enum class PartKind { Head = 0, Eyes = 1, Mouth = 2, Acc = 3, Body = 4, Dance = 5 };

constexpr int kHeadCount = 28;
constexpr int kEyesCount = 41;
constexpr int kMouthCount = 27;
constexpr int kAccCount = 33;
constexpr int kBodyCount = 27;
constexpr int kDanceCount = 18;

constexpr int kIconSize = 200;

struct Box {
    int w, h;
};
constexpr Box kHeadBox{512, 512};
constexpr Box kEyesBox{320, 160};
constexpr Box kMouthBox{240, 160};
constexpr Box kAccBox{320, 320};
constexpr Box kBodyBox{512, 768};

// Natural centre of each face part on a 512x512 head (head pixels, y down):
// where a part looks right when the catalogue gives no other position.
constexpr engine::Vec2 kEyesAnchor{256, 210};
constexpr engine::Vec2 kMouthAnchor{256, 338};
constexpr engine::Vec2 kAccAnchor{256, 40};  // hats and crowns sit on the crown of the head

// One attachment of a body. The sprite's pivot is the joint (neck, shoulder,
// hip); jointInBox is where that joint sits in the 512x768 body box.
struct BodyPart {
    const char* suffix;  // "torso", "arm_l", ...
    Box size;
    engine::Vec2 pivot;       // 0..1 of the sprite, from its top-left
    engine::Vec2 jointInBox;  // body-box pixels
};
constexpr std::array<BodyPart, 5> kBodyParts{{
    {"torso", {360, 440}, {0.5f, 0.0f}, {256, 0}},
    {"arm_l", {150, 300}, {0.62f, 0.12f}, {96, 90}},
    {"arm_r", {150, 300}, {0.38f, 0.12f}, {416, 90}},
    {"leg_l", {170, 270}, {0.5f, 0.1f}, {176, 400}},
    {"leg_r", {170, 270}, {0.5f, 0.1f}, {336, 400}},
}};
// Head pixel (256, 460), just above the chin, goes on the neck (body box (256, 0)).
inline constexpr int kHeadNeckPixelY = 460;

// Interface pictures.
namespace ui {
// Rounded 9-slice buttons, 320x140, borders 44.
inline constexpr const char* kBtnGreen = "ui/btn_green";
inline constexpr const char* kBtnBlue = "ui/btn_blue";
inline constexpr const char* kBtnOrange = "ui/btn_orange";
inline constexpr const char* kBtnRed = "ui/btn_red";
inline constexpr const char* kBtnGrey = "ui/btn_grey";
inline constexpr const char* kBtnPurple = "ui/btn_purple";
// Round 140x140 buttons with their icon.
inline constexpr const char* kBtnClose = "ui/btn_close";
inline constexpr const char* kBtnBack = "ui/btn_back";
inline constexpr const char* kBtnSettings = "ui/btn_settings";
inline constexpr const char* kBtnNext = "ui/btn_next";
inline constexpr const char* kBtnDone = "ui/btn_done";
inline constexpr const char* kBtnReplay = "ui/btn_replay";
inline constexpr const char* kBtnHome = "ui/btn_home";
inline constexpr const char* kBtnMusicOn = "ui/btn_music_on";
inline constexpr const char* kBtnMusicOff = "ui/btn_music_off";
inline constexpr const char* kBtnSoundOn = "ui/btn_sound_on";
inline constexpr const char* kBtnSoundOff = "ui/btn_sound_off";
inline constexpr const char* kBtnVibrationOn = "ui/btn_vibration_on";
inline constexpr const char* kBtnVibrationOff = "ui/btn_vibration_off";
// Bare 96x96 icons (white with outline) to put on rectangular buttons.
inline constexpr const char* kIconGear = "ui/icon_gear";
inline constexpr const char* kIconArrowLeft = "ui/icon_arrow_left";
inline constexpr const char* kIconArrowRight = "ui/icon_arrow_right";
inline constexpr const char* kIconCheck = "ui/icon_check";
inline constexpr const char* kIconX = "ui/icon_x";
inline constexpr const char* kIconReplay = "ui/icon_replay";
inline constexpr const char* kIconHome = "ui/icon_home";
inline constexpr const char* kIconMusic = "ui/icon_music";
inline constexpr const char* kIconSound = "ui/icon_sound";
inline constexpr const char* kIconVibration = "ui/icon_vibration";
inline constexpr const char* kIconPlay = "ui/icon_play";
inline constexpr const char* kIconGift = "ui/icon_gift";
inline constexpr const char* kIconCollection = "ui/icon_collection";
inline constexpr const char* kIconDice = "ui/icon_dice";
inline constexpr const char* kIconMix = "ui/icon_mix";
// Badges and marks (picker items, buttons).
inline constexpr const char* kBadgeAd = "ui/badge_ad";          // 150x80, "AD" with a play triangle
inline constexpr const char* kBadgeCoin = "ui/badge_coin";      // 220x80 pill, coin at the left; 9-slice (price goes right of the coin)
inline constexpr const char* kBadgeBattle = "ui/badge_battle";  // 96x96 crossed swords
inline constexpr const char* kIconLock = "ui/icon_lock";        // 120x120 padlock
inline constexpr const char* kIconTick = "ui/icon_tick";        // 96x96 green tick disc
inline constexpr const char* kDotNotify = "ui/dot_notify";      // 48x48 red dot
inline constexpr const char* kStepDot = "ui/step_dot";          // 72x72 white marker, tinted by state
// Native ads: the simulated network's pictures, and the widget's stand-in.
inline constexpr const char* kNativeIcon = "native/icon";                  // 192x192 app icon of the advertiser
inline constexpr const char* kNativeAdChoices = "native/adchoices";        // 72x72 ad-choices mark
inline constexpr const char* kNativePlaceholder = "ui/native_placeholder";  // 192x192 grey picture frame
// Panels (9-slice).
inline constexpr const char* kCard = "ui/card";          // 160x160 white card with drop shadow, borders 56
inline constexpr const char* kPanel = "ui/panel";        // 300x360 popup with a header band, borders 60/130/60/60
inline constexpr const char* kVeil = "ui/veil";          // 16x16 dark 60 % veil, stretch over the screen
inline constexpr const char* kRibbon = "ui/ribbon";      // 520x140 title ribbon, borders 110/0/110/0
// Frames.
inline constexpr const char* kItemFrame = "ui/item_frame";                  // 220x220 picker item, 9-slice 56
inline constexpr const char* kItemFrameSelected = "ui/item_frame_selected";
inline constexpr const char* kItemBgEmpty = "ui/item_bg_empty";
// "ui/card_frame_{1..5}": 300x400 monster card frame in the rarity colour, 9-slice 64.
std::string CardFrame(int rarity);
// Stars 128x128.
inline constexpr const char* kStarEmpty = "ui/star_empty";
inline constexpr const char* kStarFilled = "ui/star_filled";
std::string Star(int rarity);         // "ui/star_{1..5}" in the rarity colour
std::string RarityBadge(int rarity);  // "ui/rarity_{1..5}" 360x110 ribbon with the rarity word
std::string Congrats(int k);          // "congrats/{0..4}" 640x360 burst with a cheer
// Coins.
inline constexpr const char* kCoin = "ui/coin";              // 96x96
inline constexpr const char* kCoinStack = "ui/coin_stack";   // 160x160
inline constexpr const char* kCoinBanner = "ui/coin_banner";  // 320x100 dark pill, coin at the left, 9-slice
// Music notes flying in battles, "note/{0..5}", 96x96, each its own colour.
std::string Note(int k);
inline constexpr const char* kNoteWhite = "note/white";  // for tinting
// Progress and loading.
inline constexpr const char* kProgressBack = "ui/progress_back";  // 240x56, 9-slice 28
inline constexpr const char* kProgressFill = "ui/progress_fill";  // 240x56, 9-slice 28 (or fill amount)
inline constexpr const char* kSpinner = "ui/spinner";             // 160x160 ring, rotate it
inline constexpr const char* kLoadingBack = "ui/loading_back";    // 720x64
inline constexpr const char* kLoadingFill = "ui/loading_fill";    // 720x64, use horizontal fill amount
// Tutorial.
inline constexpr const char* kHand = "ui/hand";            // 180x220, pivot at the fingertip
inline constexpr const char* kTapRipple = "ui/tap_ripple";  // 200x200 ring
// Effects.
inline constexpr const char* kRays = "fx/rays";        // 900x900 light rays behind a monster
inline constexpr const char* kSparkle = "fx/sparkle";  // 96x96
inline constexpr const char* kGlow = "fx/glow";        // 256x256 soft round glow
// Big pictures.
inline constexpr const char* kLogo = "logo";    // 860x380 "wobble"
inline constexpr const char* kSplash = "splash";  // 1080x1920
std::string Background(int k);                    // "bg/{0..2}" 1080x1920
// Beat-mixing stage.
inline constexpr const char* kBgMixbeat = "bg/mixbeat";          // 1080x1920, stage floor across the upper half
inline constexpr const char* kMixSpot = "mix/spot";              // 200x80 lit disc a monster stands on
inline constexpr const char* kMixSpotlight = "mix/spotlight";    // 220x640 light cone, apex at the top
inline constexpr const char* kMixSlotEmpty = "mix/slot_empty";   // 150x220 dashed outline of a free slot
inline constexpr const char* kMixBtnPlus = "mix/btn_plus";       // 140x140 round, plus
inline constexpr const char* kMixBtnMute = "mix/btn_mute";       // 140x140 round, speaker (sound on)
inline constexpr const char* kMixBtnMuted = "mix/btn_muted";     // 140x140 round, speaker struck out
inline constexpr const char* kMixBtnSolo = "mix/btn_solo";       // 140x140 round, headphones
inline constexpr const char* kMixBtnSoloOn = "mix/btn_solo_on";  // 140x140 round, headphones lit gold
inline constexpr const char* kMixBtnDelete = "mix/btn_delete";   // 140x140 round, cross
inline constexpr const char* kMixBtnRecord = "mix/btn_record";   // 140x140 round, red dot
inline constexpr const char* kMixRing = "mix/ring";              // 180x180 ring, radial fill shows the loop
inline constexpr const char* kMixRingBack = "mix/ring_back";     // 180x180 dark ring behind it
inline constexpr const char* kBgHome = "bg/home";
// Party map. The ground covers the whole map at kPartyPixelsPerUnit.
inline constexpr const char* kPartyGround = "party/ground";        // 900x834: 30 x 27.8 world units
inline constexpr float kPartyPixelsPerUnit = 30;
inline constexpr const char* kPartyVeil = "party/veil";            // 64x64 dark veil, stretch over an area
inline constexpr const char* kPartySignOpen = "party/sign_open";   // 300x230 sign, lit: the player can pay
inline constexpr const char* kPartySignLocked = "party/sign_locked";  // 300x230 sign with a padlock
inline constexpr const char* kPartyBtnEye = "party/btn_eye";       // 140x140 round: hide the interface
inline constexpr const char* kPartyBtnEyeOff = "party/btn_eye_off";  // 140x140 round: bring it back
inline constexpr const char* kPartyBtnTag = "party/btn_tag";       // 140x140 round: price tags
inline constexpr const char* kPartyBtnTrophy = "party/btn_trophy";  // 140x140 round: leaderboard
inline constexpr const char* kPartyBtnCards = "party/btn_cards";   // 140x140 round: my monsters
inline constexpr const char* kPartyTagOff = "party/tag_off";       // 60x60 red slash over the tag button
inline constexpr const char* kIconMap = "ui/icon_map";             // 96x96 folded map with a pin
inline constexpr const char* kIconTrend = "ui/icon_trend";         // 96x96 comic speech bubble with a flame
std::string Medal(int place);                                      // "party/medal_{1..3}" 110x110; 1 is the crown
// Story: "story/{0..3}" 960x720 comic panels.
std::string StoryPanel(int k);
inline constexpr int kStoryPanels = 4;
inline constexpr const char* kBgBuild = "bg/build";
// Battle and its reward track.
inline constexpr const char* kBgBattle = "bg/battle";                  // 1080x1920, rivals' floor at y 560, the player's at 1100
inline constexpr const char* kBattleBarFrame = "battle/bar_frame";     // 960x96 dark frame of the tug-of-war bar
inline constexpr const char* kBattleBarMine = "battle/bar_mine";       // 920x60 the player's side (blue), fill from the left
inline constexpr const char* kBattleBarRival = "battle/bar_rival";     // 920x60 the rivals' side (pink), fill from the right
inline constexpr const char* kBattleTarget = "battle/target";          // 140x140 glowing ring the notes fly to
inline constexpr const char* kBattleWin = "battle/win";                // 900x420 gold WIN! ribbon with rays
inline constexpr const char* kBattleLose = "battle/lose";              // 900x420 grey LOSE ribbon
inline constexpr const char* kRewardFrameGold = "reward/frame_gold";   // 140x140 milestone reached
inline constexpr const char* kRewardFrameSilver = "reward/frame_silver";  // 140x140 milestone ahead
std::string RewardBox(int rarity);  // "box/{0..5}" 300x300 gift box in the rarity word's colour
}  // namespace ui

// Sprite name helpers for parts.
std::string PartName(PartKind kind, int index);  // "head/3", "eyes/5", "dance/2/icon" for dances
std::string PartIconName(PartKind kind, int index);
std::string BodyPartName(int index, const char* suffix);  // "body/4/arm_l"

}  // namespace content::art
