// The generator's palette: every colour the artwork uses, named for what it paints. Drawing code
// takes its colours from here only, so a designer retunes a colour in one place and sees where it
// is used by searching its name. Colours are 0xRRGGBB; Tints are the same in cairo's 0..1
// channels, for gradient stops that were tuned in that form.
#pragma once

#include <cstdint>

namespace tb::datagen {

struct Tint {
    double r, g, b;
};

// One lagoon world's colours (stage backgrounds, menus and story pictures of that world).
struct World {
    const char* name;
    uint32_t deep, shallow;     // water gradient
    uint32_t ground, rock;      // banks and stones
    uint32_t plant, plantLight; // reeds, coral, leaves
    uint32_t groove, grooveRim; // the marble channel
    uint32_t glow;              // shrine lights, caustics
};

namespace pal {

// --- Neutrals
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr Tint kTintBlack{0, 0, 0};
inline constexpr Tint kTintWhite{1, 1, 1};

// --- Gold and cream: rims, studs, captions
inline constexpr uint32_t kGold = 0xE2B957;       // panel rims, shrine trims, rails
inline constexpr uint32_t kGoldDim = 0xC9A14A;    // rims of controls at rest
inline constexpr uint32_t kGoldLight = 0xFFE08A;  // lit rims, headings, ticks, HUD digits
inline constexpr uint32_t kGoldLogo = 0xFFD45E;   // the logo's face, credit headings
inline constexpr uint32_t kGoldStud = 0xFFF0B0;   // studs around the end shrine
inline constexpr uint32_t kCaption = 0xFFF3C0;    // panel captions, the stage caption
inline constexpr uint32_t kLabelLit = 0xFFF6C8;   // button labels under the pointer
inline constexpr uint32_t kLogoShine = 0xFFF2B8;
inline constexpr uint32_t kLogoOutline = 0x4A2A08;
inline constexpr uint32_t kLogoShadow = 0x06202C;
inline constexpr uint32_t kTitleOutline = 0x1A1004; // outline of the big serif titles

// --- Lagoon blues of panels, controls and text on water
inline constexpr uint32_t kPanel = 0x12506E;
inline constexpr uint32_t kPanelDeep = 0x0E3A4E;
inline constexpr uint32_t kPanelOff = 0x38464C;      // a greyed panel
inline constexpr uint32_t kPanelInnerRim = 0xBFF3FF;
inline constexpr uint32_t kButton = 0x1C7FA0;
inline constexpr uint32_t kButtonOff = 0x3A5560;     // an unticked toggle
inline constexpr uint32_t kButtonGlow = 0x38D0E0;    // mixed in when lit or pressed
inline constexpr uint32_t kDropShadow = 0x001018;
inline constexpr uint32_t kLabel = 0xEAF8FF;
inline constexpr uint32_t kLabelOff = 0xA8B8C0;
inline constexpr uint32_t kLabelOutline = 0x0A2530;
inline constexpr uint32_t kInk = 0x10202A;           // default text outline, the dark console font
inline constexpr uint32_t kStageCaptionOutline = 0x102030;
inline constexpr uint32_t kFieldRim = 0x6FD0E0;      // rims of wells, fields and HUD slots
inline constexpr uint32_t kWell = 0x041820;          // list and HUD wells
inline constexpr uint32_t kEditWell = 0x031218;
inline constexpr uint32_t kTickBox = 0x061820;
inline constexpr uint32_t kLoadSlot = 0x031820;
inline constexpr uint32_t kVeil = 0x021018;          // darkening over menu backgrounds
inline constexpr uint32_t kCreditVeil = 0x020A18;
inline constexpr uint32_t kCreditPanel = 0x041428;
inline constexpr uint32_t kStoryBand = 0x041828;
inline constexpr uint32_t kSubtitle = 0xD8F4FF;      // light text on the lagoon
inline constexpr uint32_t kPresents = 0x8CB8C8;
inline constexpr uint32_t kHint = 0xBFE0EA;
inline constexpr uint32_t kBodyText = 0xE8F8FF;      // help and story text
inline constexpr uint32_t kSoftLabel = 0xBFE8F0;     // rank numbers, "LIVES"
inline constexpr uint32_t kGreyText = 0x9AA6B0;
inline constexpr uint32_t kMessage = 0xCFEFF8;       // the second line of a dialog
inline constexpr uint32_t kBubble = 0xBFF6FF;        // bubble and splash rings
inline constexpr uint32_t kHudFrame = 0x0F3A4C;
inline constexpr Tint kHudBandTop{0.12, 0.36, 0.46};
inline constexpr Tint kHudBandBottom{0.04, 0.16, 0.22};
inline constexpr Tint kLoadBarLeft{0.1, 0.5, 0.85};
inline constexpr Tint kLoadBarRight{0.5, 1.0, 0.9};
inline constexpr Tint kProgressLeft{0.1, 0.55, 0.85};
inline constexpr Tint kProgressRight{0.45, 0.95, 0.9};
inline constexpr Tint kHelpGlow{1, 1, 0.8};

// --- Marbles, in the order of MarbleColor
inline constexpr uint32_t kRuby = 0xD8262A;
inline constexpr uint32_t kAmber = 0xF5C518;
inline constexpr uint32_t kJade = 0x22A84A;
inline constexpr uint32_t kOcean = 0x1F5FD6;
inline constexpr uint32_t kViolet = 0x8B3CCB;
inline constexpr uint32_t kPearl = 0xE9EEF2;
inline constexpr uint32_t kCoral = 0xF27513;
inline constexpr uint32_t kObsidian = 0x2A3138;
inline constexpr Tint kMarbleRimLight{0.7, 0.95, 1};
inline constexpr Tint kMarbleShadow{0, 0.05, 0.1};
inline constexpr uint32_t kMine = 0x1C2434;          // the bomb marble
inline constexpr uint32_t kMolten = 0xE8501A;        // the fireball marble
inline constexpr uint32_t kFuse = 0xFFF080;
inline constexpr uint32_t kFlame = 0xFFE060;
inline constexpr uint32_t kFlameCore = 0xFFFFE0;

// --- Signs: outer ring and corner badge
inline constexpr uint32_t kBlastRing = 0xFF9A30, kBlastBadge = 0xE06A10;
inline constexpr uint32_t kStopRing = 0xFF4040, kStopBadge = 0xC02020;
inline constexpr uint32_t kReverseRing = 0xC080FF, kReverseBadge = 0x7A30C0;
inline constexpr uint32_t kRainRing = 0x60C8FF, kRainBadge = 0x1E70C0;
inline constexpr uint32_t kLockRing = 0x60FF90, kLockBadge = 0x1E9A40;
inline constexpr uint32_t kLifeRing = 0xFF80C0, kLifeBadge = 0xD03080;
inline constexpr uint32_t kBadgeShadow = 0x081820;

// --- Effects
inline constexpr uint32_t kSplash = 0xE8FFFF;        // splash drops, the pointer's light pass
inline constexpr uint32_t kBombRim = 0xE0FAFF;
inline constexpr Tint kBombMid{0.45, 0.85, 1};
inline constexpr Tint kBombEdge{0.1, 0.4, 0.8};
inline constexpr uint32_t kBlastFire = 0xFFB040;     // also the Hurry Up face
inline constexpr uint32_t kBlastEdge = 0xFFF0A0;
inline constexpr uint32_t kRainDrop = 0x9FE4FF;
inline constexpr uint32_t kRainRipple = 0xDFF8FF;
inline constexpr uint32_t kLockGreen = 0x70FF9A;
inline constexpr uint32_t kLockEdge = 0x0A3018;
inline constexpr uint32_t kPointerShade = 0x0A2030;

// --- HUD digits and banners
inline constexpr uint32_t kDigitShadow = 0x06161E;
inline constexpr uint32_t kPopupOutline = 0x10406A;
inline constexpr uint32_t kCombo = 0xFFE070;         // also the Stage Clear face
inline constexpr uint32_t kComboOutline = 0x3A1A00;
inline constexpr uint32_t kBannerOutline = 0x0A1E30;
inline constexpr uint32_t kGameOver = 0xFF7A6A, kGameOverGlow = 0x601020;
inline constexpr uint32_t kStageClearGlow = 0x1A8AB0;
inline constexpr uint32_t kReady = 0x9FF0FF, kReadyGlow = 0x1A6A90;
inline constexpr uint32_t kHurryGlow = 0x802010;
inline constexpr uint32_t kLifeLost = 0xFFC27A, kLifeLostGlow = 0x70301A;

// --- The water dragon
inline constexpr uint32_t kDragonBody = 0x23A3C4;
inline constexpr uint32_t kDragonSad = 0x3C7486;
inline constexpr uint32_t kDragonBelly = 0x9FE8E6;
inline constexpr uint32_t kDragonBellySide = 0xA6ECE6;
inline constexpr uint32_t kDragonFin = 0x6FE0D8;
inline constexpr uint32_t kDragonDark = 0x0B3C4E;
inline constexpr uint32_t kDragonMouth = 0x1A2E48;
inline constexpr uint32_t kDragonTongue = 0x8FE9FF;
inline constexpr uint32_t kHorn = 0xF2D27A;
inline constexpr uint32_t kEyeWhite = 0xFFF7C0;
inline constexpr uint32_t kPupil = 0x102028;

// --- Scenery and stage furniture
inline constexpr uint32_t kCattail = 0x6A4A2A;
inline constexpr uint32_t kBlossom = 0xF6C8E0;
inline constexpr uint32_t kBlossomHeart = 0xF5D040;
inline constexpr uint32_t kTunnelMouth = 0x0A0A10;
inline constexpr uint32_t kBridgeWood = 0x7A5230;
inline constexpr uint32_t kBridgePlank = 0x4A3018;
inline constexpr uint32_t kShrineRed = 0xC8463A;
inline constexpr uint32_t kShrineFoot = 0x5A2A20;
inline constexpr uint32_t kShrineRoof = 0x2A1A1A;
inline constexpr uint32_t kMoon = 0xF4F0D8;
inline constexpr Tint kMoonGlow{1, 1, 0.9};
inline constexpr Tint kShrineGlow{1, 0.95, 0.7};
inline constexpr Tint kSpringCentre{0.75, 0.97, 1.0};
inline constexpr Tint kSpringEdge{0.1, 0.35, 0.5};
inline constexpr Tint kHoleCentre{0.02, 0.03, 0.08};
inline constexpr Tint kHoleEdge{0.15, 0.25, 0.4};

// --- GUI frames: fill, rim and inner line of the nine-piece widgets
inline constexpr uint32_t kUikButton = 0x1E6F8A, kUikButtonInner = 0x7FD8EA;
inline constexpr uint32_t kUikButtonLit = 0x2C97B4, kUikButtonLitInner = 0xB8F2FF;
inline constexpr uint32_t kUikButtonDown = 0x134C5E, kUikButtonDownInner = 0x3A8AA0;
inline constexpr uint32_t kUikDialog = 0x0C3040, kUikDialogInner = 0x2A7890;
inline constexpr uint32_t kUikField = 0x061C26, kUikFieldRim = 0x4FA8C0, kUikFieldInner = 0x0F3A4A;
inline constexpr uint32_t kUikList = 0x08222E;
inline constexpr uint32_t kUikSlide = 0x0A2A36, kUikSlideRim = 0x3A8096, kUikSlideInner = 0x124050;
inline constexpr uint32_t kUikOff = 0x1A2428, kUikOffRim = 0x50606A, kUikOffInner = 0x283438;
inline constexpr uint32_t kUikMarkOff = 0x60707A, kUikTickOff = 0x8090A0;

// --- Bitmap font colours
inline constexpr uint32_t kFontGold = 0xFFE9A8;      // the built-in font, table text
inline constexpr uint32_t kFontDark = 0x28303C;
inline constexpr uint32_t kFontBlue = 0x68B4FF;
inline constexpr uint32_t kUiWhite = 0xF4FBFF, kUiGold = 0xFFDC78, kUiGrey = 0x8C98A4, kUiBlue = 0x7CC8FF,
                          kUiDark = 0x10303C;
inline constexpr uint32_t kConWhite = 0xE8F4F0, kConGold = 0xFFD870, kConGrey = 0x8A969E, kConBlue = 0x80D0FF;
inline constexpr uint32_t kDescWhite = 0xF2FAFF, kDescWhiteEdge = 0x0C2A3A;
inline constexpr uint32_t kDescGold = 0xFFD86A, kDescGoldEdge = 0x3A2408;
inline constexpr uint32_t kDescShadow = 0x08202C, kDescGreyEdge = 0x1A2228;
inline constexpr uint32_t kDescBlue = 0x7CD2FF, kDescBlueEdge = 0x08243A;
inline constexpr uint32_t kCreditText = 0xCFF4FF, kCreditShadow = 0x0C3260;

// --- Review sheets (never in the game folder)
inline constexpr uint32_t kSheetBack = 0x20262C, kSheetLabel = 0xD8E0E8;
inline constexpr uint32_t kChecker = 0x6A7078, kCheckerLight = 0x8A9098;
inline constexpr uint32_t kTrackPlain = 0xFF20C0, kTrackTunnel = 0x00FF40, kTrackBridge = 0xFFFF00;

// --- The six lagoon worlds
inline constexpr World kWorlds[6] = {
    {"Reed Shallows", 0x17707E, 0x49BDB0, 0xD8C48C, 0x8C8F78, 0x4E9A36, 0x9ACD5A, 0xC9B27A, 0x7E6A3E, 0xE8FFF4},
    {"Coral Gardens", 0x1466A8, 0x4CCFE0, 0xF1DDB0, 0xB98C7A, 0xEE6F62, 0xF6B06A, 0xE8CFA0, 0x9A7A52, 0xFFF0E0},
    {"Mangrove Roots", 0x1E4A34, 0x4E8C5C, 0x7A5A36, 0x5E503C, 0x3C7A2C, 0x86B84A, 0xA08858, 0x4A3A22, 0xE0FFC8},
    {"Moonlit Tide", 0x0E1440, 0x2E4890, 0x4A4E70, 0x3A3E5C, 0x3C5EA0, 0x8AA8E8, 0x6E76A8, 0x2A2C48, 0xD8E8FF},
    {"Ember Springs", 0x2A1A22, 0x2C8A86, 0x6E3424, 0x5A2A20, 0xD2542A, 0xFFA040, 0xA05A3A, 0x3E1A12, 0xFFD0A0},
    {"Pearl Shrine", 0x3C8EBE, 0xA2E0F0, 0xEAE4D6, 0xC8C0B0, 0x6CC0B8, 0xE2B957, 0xF2EEE4, 0xB89A50, 0xFFFFFF},
};

} // namespace pal
} // namespace tb::datagen
