#pragma once
// The player card shown while the pointer is over a seat's avatar or labels,
// the avatar click that addresses the chat box to that player, and the
// tooltips of the two multiplier plates.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "desk/context.h"
#include "platform/checked.h"
#include "session/session.h"

class QLabel;

namespace qv {

struct UserDetail;

// The card window: nine caption labels and their value labels on a design
// picture. 220 x 330 pixels.
class InformationForm : public QWidget {
  Q_OBJECT
 public:
  InformationForm();
  CheckedArray<QLabel*, 1, 9> Label{};  // captions, Label1 .. Label9
  CheckedArray<QLabel*, 0, 8> Inf{};    // values, each sized to its text
};

class PlayerCard {
 public:
  struct Deps : Context {
    Session& session;
  };
  explicit PlayerCard(const Deps& d);
  ~PlayerCard();
  PlayerCard(const PlayerCard&) = delete;
  PlayerCard& operator=(const PlayerCard&) = delete;

  // The card window, created hidden when it does not exist yet.
  InformationForm& Information();
  bool CardLoaded() const { return info_ != nullptr; }
  // Hides the card (creating it hidden first when needed).
  void HideCard();
  // Unloads the card window; the next card creates it afresh.
  void DestroyCard();

  // Index is the relative seat 0..3; the mouse buttons and position are not used.
  void Tou_Click(int16_t Index);
  void Tou_MouseMove(int16_t Index);
  void Nid_MouseMove(int16_t Index) { Tou_MouseMove(Index); }
  void Cash_MouseMove(int16_t Index) { Tou_MouseMove(Index); }
  void Level_MouseMove(int16_t Index) { Tou_MouseMove(Index); }

  void imgBeishu_MouseMove() { DiceDoubleTip(); }
  void lblDifen_MouseMove() { DiceDoubleTip(); }
  void Imgwealth_MouseMove() { WealthDoubleTip(); }
  void lbwealth_MouseMove() { WealthDoubleTip(); }

  // The text typed after the chat box's addressee prefix, as the last avatar
  // click found it.
  QString ChatPrefixText;

 private:
  void PlaceCard(int16_t Index);
  void FillCard(const UserDetail& d);
  void DiceDoubleTip();
  void WealthDoubleTip();

  Deps c;
  std::unique_ptr<InformationForm> info_;
};

// The member level's name, or an empty text for any value other than the
// whole numbers 0..6.
QString MemberLevelName(double memberLevel);

}  // namespace qv
