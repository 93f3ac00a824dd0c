// What the purchase dialog's two payment link pictures say. Link i shows
// pictures 777 + 3 i (normal), 778 + 3 i (hover) and 779 + 3 i (pressed);
// link 1 opens the online-bank page, link 2 Alipay's. The generator draws
// these captions, and the link tests hold each page to its caption.
// Plain C++ on purpose: it needs no Qt.
#pragma once

namespace qv::pictures {

struct PaymentFace {
  int link;             // 1 or 2
  const char* caption;  // UTF-8
  const char* symbol;   // UTF-8, drawn beside the caption
  unsigned colour;      // 0xRRGGBB of the button face
};

inline constexpr PaymentFace kPaymentFaces[] = {
    {1, "网银", "\U0001F3E6", 0xC02E2A},
    {2, "支付宝", "\U0001F4B3", 0x2D6CC0},
};

// The link a picture id belongs to: 1 or 2; 0 for any other id.
constexpr int PaymentLinkOf(int pictureId) {
  return pictureId >= 780 && pictureId <= 785 ? (pictureId - 777) / 3 : 0;
}

// The face of a payment link picture; nullptr for any other id.
constexpr const PaymentFace* PaymentFaceOf(int pictureId) {
  for (const PaymentFace& f : kPaymentFaces)
    if (f.link == PaymentLinkOf(pictureId)) return &f;
  return nullptr;
}

}  // namespace qv::pictures
