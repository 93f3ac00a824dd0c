#pragma once
// Modal messages to the user.
#include <QString>

class QWidget;

namespace qv {

enum MsgBoxStyle : int { vbOKOnly = 0, vbOKCancel = 1, vbYesNo = 4 };
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Shows a modal message and returns the button pressed.
  virtual int MsgBox(const QString& text, const QString& title, int style = vbOKOnly) = 0;
};

class QtDialogs : public Dialogs {
 public:
  int MsgBox(const QString& text, const QString& title, int style) override;
  // Owner window for centring; may be null.
  void SetOwner(QWidget* owner) { owner_ = owner; }

 private:
  QWidget* owner_ = nullptr;
};

}  // namespace qv
