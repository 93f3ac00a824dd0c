// What a renderer hands back, and the renderers of each picture family.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <vector>

#include "picture_catalogue.h"

namespace qv::picgen {

struct Picture {
  std::vector<QImage> frames;  // one for a still picture
  int delayCs = 0;             // per frame, hundredths of a second, for animations
};

inline Picture Still(QImage image) { return Picture{{std::move(image)}, 0}; }

// Each renderer draws picture `id` of its family at the catalogue size.
Picture RenderButton(int id, QSize size);
Picture RenderCompass(int id, QSize size);
Picture RenderDice(int id, QSize size);
Picture RenderDicePips(int id, QSize size);
Picture RenderAvatar(int id, QSize size);
Picture RenderTile(int id, QSize size);
Picture RenderMatchArt(int id, QSize size);
Picture RenderGoodsIcon(int id, QSize size);
Picture RenderVipPanel(int id, QSize size);
Picture RenderVipBadge(int id, QSize size);
Picture RenderEmoticon(int id, QSize size);
Picture RenderJadePrize(int id, QSize size);
Picture RenderClaimWord(int id, QSize size);

// Tiles come from an SVG tile set that must be opened before rendering.
bool OpenTileSet(const QString& path);

QImage RenderSpriteSheet(const pictures::SpriteSheet& sheet);
QImage RenderDesignPicture(const pictures::DesignPicture& picture);
// Draws a shop window picture by name; false when the name is not one of them.
bool RenderShopWindowPicture(const QString& name, QPainter& p, QSize size);
// Draws a match panel picture by name; false when the name is not one of them.
bool RenderMatchPanelPicture(const QString& name, QPainter& p, QSize size);
// Draws a chat window's background by name; false when the name is not one of them.
bool RenderChatWindowPicture(const QString& name, QPainter& p, QSize size);

}  // namespace qv::picgen
