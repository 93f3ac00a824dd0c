/*
 * Connects the main window's two web panes to handlers and keeps the connections so the destructor
 * can cut them. A completed load places pane 1 just inside the Bird picture and shows it, unless a
 * navigation error was recorded earlier; that error flag is set by pane 1's error handler. Pane 2
 * is only hidden on error.
 */
#include "interaction/web_pages.h"

#include <QObject>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "platform/web_pane.h"

namespace qv {

WebPages::~WebPages() {
  // Cutting each link stops later signals from reaching handlers that capture this.
  for (const QMetaObject::Connection& link : links_) QObject::disconnect(link);
}

void WebPages::Connect() {
  MainForm& f = *c.mainForm;
  links_.push_back(QObject::connect(f.WebBrowser1, &WebPane::documentComplete, f.WebBrowser1,
                                    [this] { WebBrowser1_DocumentComplete(); }));
  links_.push_back(QObject::connect(f.WebBrowser1, &WebPane::navigateError, f.WebBrowser1,
                                    [this] { WebBrowser1_NavigateError(); }));
  links_.push_back(QObject::connect(f.WebBrowser2, &WebPane::navigateError, f.WebBrowser2,
                                    [this] { WebBrowser2_NavigateError(); }));
}

// Runs again for every completed load; the pane then lands where it already is.
void WebPages::WebBrowser1_DocumentComplete() {
  // Nothing here clears WebNavError, so after one failed load later completions leave the pane
  // hidden.
  if (c.game.WebNavError) return;
  MainForm& f = *c.mainForm;
  // Two pixels inside Bird: Bird at (300, 40) puts the pane at (302, 42).
  f.WebBrowser1->move(f.Bird->x() + 2, f.Bird->y() + 2);
  f.WebBrowser1->raise();
  f.WebBrowser1->show();
}

void WebPages::WebBrowser1_NavigateError() {
  c.mainForm->WebBrowser1->hide();
  c.game.WebNavError = true;
}

void WebPages::WebBrowser2_NavigateError() { c.mainForm->WebBrowser2->hide(); }

}  // namespace qv
