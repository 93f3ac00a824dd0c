#pragma once
// The rules window: the text of rule.ini from the program's folder under a
// title, dragged by its bare background.
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include "desk/context.h"

class QLabel;

namespace qv {

class RuleForm : public QWidget {
  Q_OBJECT
 public:
  using Deps = Context;
  // Creates the window hidden and runs its load step.
  explicit RuleForm(const Deps& d);

  QLabel* Label1 = nullptr;  // title
  QLabel* Label2 = nullptr;  // the rules text

  // Larger files are taken for something other than a rules text: the label
  // lays out all of it at once on the only thread, so a huge file would
  // freeze the table, and its layout costs some 30 times the file's size.
  static constexpr qint64 kMaxFileBytes = 256 * 1024;
  // The text of the rules file; empty when it is missing, unreadable or
  // larger than kMaxFileBytes.
  static QString ReadRuleText(const QString& appDir);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Form_Load();
  void CentreOverMainForm();

  Deps c;
  // Moving by the pointer's travel where the window system will not move it.
  bool dragging_ = false;
  QPointF pressGlobal_;
  QPoint startPos_;
};

}  // namespace qv
