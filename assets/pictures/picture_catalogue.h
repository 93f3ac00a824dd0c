// The one table of the client's embedded pictures: which resource ids exist,
// their pixel sizes and data formats. The build-time generator renders from it
// and the resource tests check the embedded set against it, so the two cannot
// drift apart. Plain C++ on purpose: it needs no Qt.
#pragma once

#include <cstddef>

namespace qv::pictures {

// Data format of a "GIF"-type resource. The type name says GIF for all of
// them; a few hold JPEG data and loaders decide by content.
enum class Format { Gif, Jpeg };

// Which drawing routine of the generator makes the picture.
enum class Family {
  Button,     // a caption or symbol on a button face, in one of its looks
  Compass,    // wind dial
  Dice,       // dice faces and tumbling dice
  Avatar,     // player faces
  Tile,       // mahjong tiles in five views
  MatchArt,   // strips, rows, stamps, arrows and close boxes of the match panels
  GoodsIcon,  // small goods icons
  VipPanel,   // member level panels
  DicePips,   // small dice faces
  Emoticon,   // animated chat emoticons
  JadePrize,  // exchange prizes
  VipBadge,   // animated member badges, one frame per id
  ClaimWord,  // big words shown when a seat claims a tile
};

struct PictureRange {
  int first;
  int last;
  int width;
  int height;
  Format format;
  Family family;
  const char* what;
};

using F = Format;
using K = Family;

// Tile views: honours row entries 7 and 8 are a standing back and a
// face-down lying tile with sizes of their own.
inline constexpr PictureRange kGifPictures[] = {
    {101, 102, 48, 30, F::Gif, K::Button, "button bar: send pair"},
    {103, 120, 55, 31, F::Gif, K::Button, "button bar: chat .. exit pairs"},
    {126, 129, 77, 77, F::Gif, K::Compass, "wind compass, by own seat index"},
    {130, 133, 70, 29, F::Gif, K::Button, "dialog OK / Cancel, normal and hover"},
    {134, 137, 64, 26, F::Gif, K::Button, "switches: off, on, Mandarin, dialect"},
    {141, 141, 50, 69, F::Gif, K::Button, "claim declare: resting"},
    {142, 143, 50, 71, F::Gif, K::Button, "claim declare: offered, pressed"},
    {144, 144, 50, 69, F::Gif, K::Button, "claim peng: resting"},
    {145, 146, 50, 71, F::Gif, K::Button, "claim peng: offered, pressed"},
    {147, 147, 50, 69, F::Gif, K::Button, "claim kong: resting"},
    {148, 149, 50, 71, F::Gif, K::Button, "claim kong: offered, pressed"},
    {150, 150, 50, 69, F::Gif, K::Button, "claim win: resting"},
    {151, 152, 50, 71, F::Gif, K::Button, "claim win: offered, pressed"},
    {153, 153, 50, 69, F::Gif, K::Button, "claim pass: resting"},
    {154, 155, 50, 71, F::Gif, K::Button, "claim pass: offered, pressed"},
    {156, 158, 70, 28, F::Gif, K::Button, "error-report button"},
    {161, 166, 50, 56, F::Gif, K::Dice, "dice faces 1..6"},
    {167, 167, 45, 52, F::Gif, K::Dice, "tumbling die"},
    {168, 168, 48, 50, F::Gif, K::Dice, "tumbling die"},
    {169, 169, 52, 47, F::Gif, K::Dice, "tumbling die"},
    {170, 170, 55, 49, F::Gif, K::Dice, "tumbling die"},
    {171, 171, 58, 53, F::Gif, K::Dice, "tumbling die"},
    {172, 172, 56, 58, F::Gif, K::Dice, "tumbling die"},
    {173, 173, 50, 55, F::Gif, K::Dice, "tumbling die"},
    {174, 174, 47, 57, F::Gif, K::Dice, "tumbling die"},
    {175, 175, 53, 46, F::Gif, K::Dice, "tumbling die"},
    {176, 176, 57, 51, F::Gif, K::Dice, "tumbling die"},
    {191, 200, 85, 90, F::Gif, K::Avatar, "avatars: male"},
    {201, 207, 50, 58, F::Gif, K::Tile, "view 0 honours"},
    {208, 208, 50, 77, F::Gif, K::Tile, "view 0 standing back"},
    {209, 209, 38, 55, F::Gif, K::Tile, "view 0 face-down tile"},
    {210, 236, 50, 58, F::Gif, K::Tile, "view 0 suits"},
    {237, 243, 59, 46, F::Gif, K::Tile, "view 1 honours"},
    {244, 244, 33, 66, F::Gif, K::Tile, "view 1 standing back"},
    {245, 245, 50, 44, F::Gif, K::Tile, "view 1 face-down tile"},
    {246, 272, 59, 46, F::Gif, K::Tile, "view 1 suits"},
    {273, 279, 34, 37, F::Gif, K::Tile, "view 2 honours"},
    {280, 280, 34, 49, F::Gif, K::Tile, "view 2 standing back"},
    {281, 281, 33, 36, F::Gif, K::Tile, "view 2 face-down tile"},
    {282, 308, 34, 37, F::Gif, K::Tile, "view 2 suits"},
    {309, 315, 59, 46, F::Gif, K::Tile, "view 3 honours"},
    {316, 316, 34, 66, F::Gif, K::Tile, "view 3 standing back"},
    {317, 317, 50, 44, F::Gif, K::Tile, "view 3 face-down tile"},
    {318, 344, 59, 46, F::Gif, K::Tile, "view 3 suits"},
    {345, 351, 50, 77, F::Gif, K::Tile, "view 4 honours"},
    {352, 352, 50, 77, F::Gif, K::Tile, "view 4 standing back"},
    {353, 353, 38, 55, F::Gif, K::Tile, "view 4 face-down tile"},
    {354, 380, 50, 77, F::Gif, K::Tile, "view 4 suits"},
    {381, 398, 43, 24, F::Gif, K::Button, "small-screen button bar: chat .. exit"},
    {401, 410, 85, 90, F::Gif, K::Avatar, "avatars: female"},
    {421, 422, 79, 26, F::Gif, K::Button, "member button, normal and pressed"},
    {423, 424, 223, 32, F::Gif, K::Button, "member button of the level panel"},
    {450, 451, 55, 31, F::Gif, K::Button, "warehouse button"},
    {501, 501, 93, 29, F::Jpeg, K::Button, "jade-task entry"},
    {510, 511, 94, 36, F::Gif, K::MatchArt, "match list strip"},
    {512, 513, 93, 29, F::Gif, K::Button, "ranking button"},
    {514, 515, 25, 25, F::Gif, K::MatchArt, "close box"},
    {516, 519, 60, 24, F::Gif, K::Button, "details / back buttons"},
    {520, 521, 85, 32, F::Gif, K::MatchArt, "title bars"},
    {522, 523, 324, 52, F::Gif, K::MatchArt, "list row, normal and hover"},
    {524, 525, 40, 40, F::Gif, K::MatchArt, "trophy and clock marks"},
    {526, 526, 109, 34, F::Gif, K::MatchArt, "stamp: signed up"},
    {527, 528, 84, 34, F::Gif, K::Button, "sign-up button"},
    {529, 534, 13, 13, F::Gif, K::MatchArt, "up and down arrows"},
    {535, 541, 46, 24, F::Gif, K::Button, "pager buttons and rules"},
    {542, 543, 109, 34, F::Gif, K::MatchArt, "stamps: running, ended"},
    {544, 548, 84, 34, F::Gif, K::Button, "sign-up greyed, withdraw, watch"},
    {549, 549, 109, 34, F::Gif, K::MatchArt, "stamp: full"},
    {550, 551, 16, 16, F::Gif, K::MatchArt, "small close box"},
    {552, 554, 47, 23, F::Gif, K::Button, "refresh button"},
    {555, 559, 60, 24, F::Gif, K::Button, "ranking panel tabs"},
    {560, 561, 93, 29, F::Gif, K::Button, "jade exchange entry"},
    {562, 565, 20, 36, F::Gif, K::MatchArt, "match panel toggle"},
    {567, 571, 47, 43, F::Gif, K::GoodsIcon, "goods icons"},
    {576, 576, 47, 43, F::Gif, K::GoodsIcon, "goods icon"},
    {577, 578, 47, 43, F::Jpeg, K::GoodsIcon, "match list pictures"},
    {579, 580, 28, 30, F::Gif, K::Button, "bet rules button"},
    {581, 582, 97, 33, F::Jpeg, K::Button, "prize-list button"},
    {591, 596, 308, 292, F::Gif, K::VipPanel, "member level panels"},
    {601, 606, 24, 24, F::Gif, K::DicePips, "small dice pips"},
    {640, 643, 43, 17, F::Gif, K::Button, "goods page buttons"},
    {644, 647, 24, 26, F::Gif, K::Button, "buy and give buttons"},
    {648, 651, 19, 19, F::Gif, K::Button, "add and reduce buttons"},
    {652, 655, 47, 25, F::Gif, K::Button, "bet buttons"},
    {656, 657, 71, 30, F::Gif, K::Button, "buy confirm button"},
    {658, 659, 47, 25, F::Gif, K::Button, "recharge button"},
    {660, 663, 21, 22, F::Gif, K::Button, "emoticon word button"},
    {664, 667, 27, 24, F::Gif, K::Button, "quick-phrase word button"},
    {668, 685, 85, 85, F::Gif, K::Emoticon, "animated emoticons"},
    {765, 768, 60, 22, F::Gif, K::Button, "emoticon window tabs"},
    {769, 776, 33, 17, F::Gif, K::Button, "emoticon page buttons"},
    {780, 785, 78, 49, F::Gif, K::Button, "recharge links"},
    {786, 786, 47, 43, F::Gif, K::GoodsIcon, "goods icon: other goods"},
    {830, 831, 100, 30, F::Gif, K::Button, "exchange button"},
    {832, 833, 89, 17, F::Gif, K::Button, "quick-phrase tab: left"},
    {834, 835, 81, 17, F::Gif, K::Button, "quick-phrase tab: right"},
    {876, 887, 47, 43, F::Gif, K::GoodsIcon, "goods icons 9..20"},
    {888, 907, 100, 100, F::Gif, K::JadePrize, "jade exchange prizes"},
    {910, 921, 31, 31, F::Gif, K::VipBadge, "member badges, levels 1..3"},
    {922, 933, 38, 31, F::Gif, K::VipBadge, "member badges, levels 4..6"},
    {940, 948, 79, 79, F::Gif, K::ClaimWord, "claim words: own seat"},
    {950, 958, 90, 67, F::Gif, K::ClaimWord, "claim words: left seat"},
    {960, 968, 79, 79, F::Gif, K::ClaimWord, "claim words: top seat"},
    {970, 978, 90, 67, F::Gif, K::ClaimWord, "claim words: right seat"},
};

// Sprite sheets of type "CUSTOM": plain PNG grids of equal frames.
struct SpriteSheet {
  int id;
  int width;
  int height;
  int countX;
  int countY;
  bool palette;  // 8-bit palette PNG instead of 8-bit RGBA
  const char* what;
};

inline constexpr SpriteSheet kSpriteSheets[] = {
    {801, 38, 530, 1, 10, false, "prize digits 0..9"},
    {802, 603, 345, 1, 3, false, "prize-draw animation"},
    {803, 1400, 1400, 4, 4, true, "jade-task finish animation"},
    {804, 22, 290, 1, 10, false, "jade digits 0..9"},
    {805, 418, 83, 1, 1, false, "jade-task frame"},
};

// A design picture named *.rgb32 is stored unpacked, to be read in place with
// no decoding: kPixelsMagic, width and height as little-endian 32-bit numbers,
// then the rows of opaque pixels as QImage::Format_RGB32 holds them in memory
// on the machine that built them. They have a resource collection of their
// own, whose data starts at an aligned address.
inline constexpr char kPixelsMagic[4] = {'Q', 'V', 'P', 'X'};
// A design picture named *.argb32 is stored the same way, after its own magic,
// with rows of QImage::Format_ARGB32_Premultiplied pixels: the small pictures
// every start shows, read with no decoding however they are transparent.
inline constexpr char kPremultipliedPixelsMagic[4] = {'Q', 'V', 'P', 'A'};
inline constexpr std::size_t kPixelsHeader = 12;

// Pictures that belong to window designs, embedded as :/res/design/<name>.
struct DesignPicture {
  const char* name;
  int width;
  int height;
  const char* what;
};

inline constexpr DesignPicture kDesignPictures[] = {
    // Shown first at every start: read in place, not decoded.
    {"table_bg.rgb32", 1024, 768, "table background"},
    {"table_bg_small.jpg", 800, 600, "small-screen table background"},
    {"skin.argb32", 46, 220, "window frame skin: 20 px title row, 8 px edges"},
    {"exit_bg.png", 320, 180, "background of both exit windows"},
    {"location_strip.argb32", 394, 39, "strip behind the room name"},
    {"clock.png", 80, 37, "turn clock: dial on the left, seconds window at 48..72"},
    {"dealer.png", 70, 30, "dealer marker: badge on the left, wind slot from x 39"},
    {"ready.png", 51, 55, "ready mark of a seat"},
    {"start_ani_1.png", 111, 133, "game-start countdown, first frame: 3"},
    {"start_ani_2.png", 111, 133, "game-start countdown, second frame: 2"},
    {"start_ani_3.png", 111, 133, "game-start countdown, last frame: 1"},
    {"brand.argb32", 82, 80, "brand picture under the advertisement page"},
    {"dice_double.png", 80, 29, "dice-doubling plate: caption, value slot from x 52"},
    {"wealth_double.png", 80, 29, "wealth-doubling plate: caption, value slot from x 46"},
    {"other_exit_ok.png", 70, 29, "session-end window OK"},
    {"other_exit_cancel.png", 70, 29, "session-end window Cancel"},
    {"title_close_normal.argb32", 24, 16, "title bar close button"},
    {"title_close_hover.argb32", 24, 16, "title bar close button"},
    {"title_close_pressed.argb32", 24, 16, "title bar close button"},
    {"title_min_normal.argb32", 24, 16, "title bar minimise button"},
    {"title_min_hover.argb32", 24, 16, "title bar minimise button"},
    {"title_min_pressed.argb32", 24, 16, "title bar minimise button"},
    {"icon.argb32", 32, 32, "window icon"},
    {"sound_settings_bg.png", 220, 330, "background of the sound settings window"},
    {"sound_row_music.png", 91, 35, "sound settings row caption: music"},
    {"sound_row_effects.png", 91, 35, "sound settings row caption: effects"},
    {"sound_row_voices.png", 91, 35, "sound settings row caption: voices"},
    {"sound_row_voice_set.png", 91, 35, "sound settings row caption: voice set"},
    {"rule_bg.png", 335, 533, "background of the rules window"},
    {"card_bg.png", 220, 330, "player card: title band, nine rows 32 px apart from y 40"},
    {"bet_strip.argb32", 526, 34, "cigarette bet strip: pool digits, bet box, owned count"},
    {"buy_bg.png", 276, 230, "background of the cigarette purchase dialog"},
    {"buy_close.png", 16, 16, "close button of the purchase dialog"},
    {"chip_tip_bg.png", 437, 367, "background of the bet rules tip"},
    {"goods_bg.png", 296, 220, "goods window: title, eight slot frames, page row at y 186"},
    {"exchange_bg.png", 523, 491, "jade-exchange window background"},
    {"exchange_cell.png", 114, 114, "jade-exchange cell frame"},
    {"exchange_pager.png", 101, 26, "jade-exchange pager bar"},
    {"exchange_left.png", 31, 26, "jade-exchange previous-page arrow"},
    {"exchange_right.png", 31, 26, "jade-exchange next-page arrow"},
    {"jadetask_panel.argb32", 200, 70, "jade-task panel"},
    {"prize_sort_bg.png", 717, 293, "prize ranking panel: title and six column headings"},
    {"match_panel_bg.png", 620, 400, "match panel: list on the left, detail on the right"},
    {"sort_panel_bg.png", 620, 400, "ranking panel: list on the left, own standing on the right"},
    {"match_card_bg.png", 324, 166, "match card over a finished list row"},
    {"match_strip_bg.png", 814, 28, "match room strip: scores and places of the seats"},
    {"talk_bg.png", 320, 180, "chat history window: close strip at the top, the list below"},
    {"huifu_bg.png", 320, 180, "quick-phrase window: close strip, tab row at y 16, the lists"},
};

// Winds in the tile order of the honours: east, south, west, north.
enum class Wind { East, South, West, North };

// The wind of a seat index, as the seat draw reveals it and the dealer label
// names it: 0 north, 1 west, 2 south, 3 east.
constexpr Wind SeatWind(int seatIndex) {
  constexpr Wind winds[] = {Wind::North, Wind::West, Wind::South, Wind::East};
  return winds[((seatIndex % 4) + 4) % 4];
}

// Places on the compass dial, anticlockwise from the own seat at the bottom.
enum class CompassPlace { Bottom, Right, Top, Left };

// Compass picture 126 + k is the dial of own seat index k. The right-hand
// seat plays next, so going anticlockwise each place holds the next index.
constexpr Wind CompassWind(int id, CompassPlace place) {
  return SeatWind(id - 126 + static_cast<int>(place));
}

constexpr const PictureRange* FindGifPicture(int id) {
  for (const PictureRange& r : kGifPictures)
    if (id >= r.first && id <= r.last) return &r;
  return nullptr;
}

constexpr int GifPictureCount() {
  int n = 0;
  for (const PictureRange& r : kGifPictures) n += r.last - r.first + 1;
  return n;
}

constexpr bool RangesAscendAndDoNotOverlap() {
  int previousLast = 0;
  for (const PictureRange& r : kGifPictures) {
    if (r.first > r.last || r.first <= previousLast) return false;
    previousLast = r.last;
  }
  return true;
}

static_assert(RangesAscendAndDoNotOverlap(), "picture ranges must ascend without overlap");
static_assert(GifPictureCount() == 534, "the catalogue lists 534 picture ids");

}  // namespace qv::pictures
