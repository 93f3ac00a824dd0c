#pragma once
// The quick-phrase window `huifu`: two lists of ready-made phrases read once
// from chat.ini, two tabs that switch between them and a close strip. The
// lists are also the dictionary of received phrases, looked up by number.
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "game/user_detail.h"

class QLabel;
class QListWidget;

namespace qv {

class PictureCtl;

class HuifuForm : public QWidget {
  Q_OBJECT
 public:
  HuifuForm();
  QListWidget* List1 = nullptr;    // the phrases with voices
  QListWidget* List2 = nullptr;    // the text phrases
  PictureCtl* Picture1 = nullptr;  // left tab: List2
  PictureCtl* Picture2 = nullptr;  // right tab: List1
  QLabel* Label1 = nullptr;        // close strip across the top
  QPixmap picture;                 // the background, at the top left

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// The phrases of one section of chat.ini: `num` entries, keys 1..num; a
// missing key is a blank entry. No file, or no usable `num`: none.
QStringList ReadPhraseList(const QString& iniPath, const QString& section);

// A phrase voice's file: folder, "v", the player's voice code and the phrase
// code. The voice fields come from the server, so a name with anything but
// ASCII letters and digits in them (a path separator, "..") is refused: "".
QString PhraseVoiceFile(const QString& folder, const UserDetail& d, const QString& code);

}  // namespace qv
