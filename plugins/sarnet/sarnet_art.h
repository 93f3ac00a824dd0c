#pragma once
// The plug-in's pictures, drawn at run time: no files to ship beside it.
#include <QPixmap>
#include <QString>
#include <cstdint>

namespace sarnet {

constexpr int kChestW = 48, kChestH = 40;
constexpr int kCoinW = 40, kCoinH = 40;
constexpr int kShowW = 160, kShowH = 140;

QPixmap ClosedChest();
QPixmap Coin();
// One picture of the opening show: frame 0 closed, the lid rises and a coin
// climbs out until the last frame.
QPixmap ShowFrame(int frame, int frames);
// A seat's picture while props are on: the face the platform's avatar name
// stands for ("m1".."m10" men, "w1".."w10" women, anything else the first
// man) in a gold props frame, at the given size.
QPixmap SeatPortrait(const QString& avatar, QSize size);

}  // namespace sarnet
