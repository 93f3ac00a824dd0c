#pragma once
// Table interaction: the main window's input handlers and the small windows.
#include <cstdint>

#include "claims/claims.h"
#include "desk/context.h"
#include "interaction/web_pages.h"
#include "platform/checked.h"

namespace qv {

class Interaction {
 public:
  struct Deps : Context {
    Session& session;
    Table& table;
    Claims& claims;
    Shop& shop;
    Chat& chat;
  };
  explicit Interaction(const Deps& d) : c(d) { webPages.Connect(); }

  // Hides the rules window when it is open.
  void HideRuleWindow() {}

 private:
  Deps c;
  WebPages webPages{WebPages::Deps{{c}}};
};

}  // namespace qv
