// The configuration announcement (message 80) and the download of the file it
// names. The file is streamed into a temporary beside the kept copy, its
// digest computed on the way, and only a file with the announced digest
// replaces the kept copy (an atomic rename). The folder keeps only the copy
// in use, and all its match files together stay under a cap.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

#include "desk/main_form.h"
#include "match/config_limits.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/panel_tags.h"
#include "media/controls/inode_pic.h"
#include "media/md5.h"
#include "media/media.h"
#include "platform/controls.h"
#include "platform/http_get.h"
#include "platform/saved_file.h"
#include "platform/val_number.h"
#include "protocol/text_fields.h"

namespace qv {

struct Match::ConfigDownload {
  HttpGet* http = nullptr;
  QString url;
  QString md5;
  SavedFile file;
  Md5 digest;
  qint64 allowed = 0;  // bytes the folder's match files have room for
  qint64 received = 0;
  bool failed = false;  // a write failed, or the body outgrew its room
  bool active = true;   // false once ended or abandoned
  ~ConfigDownload() {
    if (active && http) http->Abort();
  }
};

namespace {

// A plain file name of the program folder that no other file of the client uses.
bool SafeConfigName(const QString& name) {
  static const QRegularExpression kName(
      QStringLiteral("^[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)*\\.[xX][mM][lL]$"));
  if (name.size() > 64 || !kName.match(name).hasMatch()) return false;
  const QString lower = name.toLower();
  return lower != QStringLiteral("jadetask.xml") && lower != QStringLiteral("tmp.xml");
}

// The bytes of the folder's match files, but for the named ones.
qint64 MatchFilesBytes(const QString& dir, const QStringList& except) {
  qint64 total = 0;
  for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
    if (!SafeConfigName(f.fileName()) || except.contains(f.fileName())) continue;
    if (f.isFile() && !f.isSymLink()) total += f.size();
  }
  return total;
}

// Removes a match file of the folder; nothing else is ever removed here.
void RemoveMatchFile(const QString& dir, const QString& name) {
  if (name.isEmpty() || !SafeConfigName(name)) return;
  const QString path = dir + u'/' + name;
  const QFileInfo f(path);
  if (f.isSymLink() || f.isFile()) QFile::remove(path);
}

bool WebAddress(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) &&
         !url.host().isEmpty();
}

}  // namespace

bool Match::GetMatchFileName() {
  if (MatchUrl.isEmpty() || Md5_Server.isEmpty()) {
    MatchConfigReady = false;
    MatchFileName.clear();
    MatchListShown = false;
    return false;
  }
  MatchFileName = MatchUrl.section(u'/', -1).trimmed();
  // Only a web address naming a plain .xml file is fetched: the name is used
  // as a path in the program folder.
  if (!MatchFileName.isEmpty() && !(WebAddress(MatchUrl) && SafeConfigName(MatchFileName))) {
    MatchFileName.clear();
    MatchConfigReady = false;
  }
  if (MatchFileName.isEmpty()) {
    MatchListShown = false;
    return false;
  }
  return true;
}

bool Match::checkMd5() {
  if (Md5_Server.isEmpty() || MatchFileName.isEmpty()) {
    MatchListShown = false;
    return false;
  }
  const QString path = c.svc.appDir + u'/' + MatchFileName;
  if (!QFileInfo(path).isFile()) {
    MatchListShown = false;
    return false;
  }
  return Md5FileHex(path).compare(Md5_Server, Qt::CaseInsensitive) == 0;
}

namespace {

void HideEntryPoints(MainForm* f) {
  if (!f) return;
  for (QWidget* w : {static_cast<QWidget*>(f->ImgShowMatch), static_cast<QWidget*>(f->ImgShowSort),
                     static_cast<QWidget*>(f->ImgOpenMatchBtn)}) {
    if (!w) continue;
    w->setVisible(false);
    w->setEnabled(false);
  }
}

}  // namespace

void Match::OnMatchConfig(const Frame& f) {
  // The address ends at its first 0 byte; the trailer follows it.
  long p = 48;
  while (p <= 255 && f[p] != 0) p += f[p] < 0x80 ? 1 : 2;
  const QString url = MixedGbkText(f, 48, 255).trimmed();
  const QString md5 = MixedGbkText(f, 16, 47).trimmed();
  // The same announcement again while its file is on the way changes nothing.
  if (download_ && download_->active && MatchConfigLoading && download_->url == url &&
      download_->md5 == md5)
    return;
  if (download_) {
    // A new announcement replaces the running download.
    download_.reset();
    MatchConfigLoading = false;
  }

  MatchListReceived = false;
  CurMatchNum = 0;
  MatchUrl = url;
  if (p + 7 <= kFrameSize - 1 && f[p] == 0) {
    session_ = f[p + 1];
    direction = f[p + 2] == 0 ? 2 : f[p + 2];
    VIP = f[p + 3];
    const uint32_t base = ReadU32LE(f, p + 4);
    goods.roombase = base == 0 ? 200.0 : static_cast<double>(base);
  }
  if (MatchUrl.isEmpty()) {
    MatchConfigReady = false;
    HideEntryPoints(c.mainForm);
    return;
  }
  Md5_Server = md5;
  if (Md5_Server.isEmpty()) {
    MatchConfigReady = false;
    HideEntryPoints(c.mainForm);
    return;
  }
  if (!GetMatchFileName()) {
    if (!MatchConfigReady) HideEntryPoints(c.mainForm);
    return;
  }
  if (checkMd5()) {
    initMatchUI();
    if (UseKeptConfig()) {
      MatchConfigReady = true;
      MatchConfigParsed = true;
    } else {
      MatchConfigReady = false;
      MatchListShown = false;
    }
    return;
  }

  if (!c.svc.http) return;
  // The copy of this name is replaced and the one in use removed once the
  // download is read: only the others stay beside it.
  const qint64 others = MatchFilesBytes(c.svc.appDir, {MatchFileName, configInUse_});
  const qint64 allowed = std::min(kMaxConfigBytes, kMatchFilesCap - others);
  if (allowed <= 0) {
    MatchConfigLoading = false;
    MatchConfigReady = false;
    MatchListShown = false;
    return;
  }
  auto d = std::make_shared<ConfigDownload>();
  d->http = c.svc.http;
  d->url = url;
  d->md5 = md5;
  d->allowed = allowed;
  d->file.SetPath(c.svc.appDir + u'/' + MatchFileName);
  if (!d->file.Open()) {
    d->active = false;
    MatchConfigLoading = false;
    MatchConfigReady = false;
    MatchListShown = false;
    return;
  }
  download_ = d;
  MatchConfigLoading = true;
  std::weak_ptr<ConfigDownload> weak = d;
  HttpGet::Sink sink;
  sink.onData = [weak](QByteArrayView bytes) {
    auto dl = weak.lock();
    if (!dl || !dl->active) return false;
    dl->received += bytes.size();
    if (dl->received > dl->allowed) {
      dl->failed = true;
      return false;
    }
    dl->digest.Update(reinterpret_cast<const uint8_t*>(bytes.data()),
                      static_cast<std::size_t>(bytes.size()));
    if (!dl->file.Write(bytes)) dl->failed = true;
    return !dl->failed;
  };
  sink.onDone = [this, weak](int status, bool ok, const QString& why) {
    auto dl = weak.lock();
    if (!dl || !dl->active || dl != download_) return;
    OnConfigDownloaded(status, ok, why);
  };
  c.svc.http->Get(QUrl(url, QUrl::StrictMode), allowed, std::move(sink));
}

bool Match::UseKeptConfig() {
  if (!GetAllMatch()) {
    // A refused file is not kept: the next announcement of it is fetched
    // and read afresh instead of reading the kept copy again.
    RemoveMatchFile(c.svc.appDir, MatchFileName);
    if (configInUse_ == MatchFileName) configInUse_.clear();
    return false;
  }
  if (configInUse_ != MatchFileName) RemoveMatchFile(c.svc.appDir, configInUse_);
  configInUse_ = MatchFileName;
  return true;
}

void Match::OnConfigDownloaded(int status, bool ok, const QString&) {
  std::shared_ptr<ConfigDownload> d = std::move(download_);
  if (!d) return;
  d->active = false;
  MatchConfigLoading = false;
  auto fail = [this, &d] {
    d->file.Cancel();
    MatchConfigReady = false;
    MatchListShown = false;
  };
  if (!ok || status != 200 || d->failed || c.game.MatchPanelClosing) return fail();
  uint8_t sum[16];
  d->digest.Final(sum);
  QString hex;
  for (uint8_t b : sum) hex += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
  if (hex.compare(d->md5, Qt::CaseInsensitive) != 0) return fail();
  if (!d->file.Commit()) {
    MatchConfigReady = false;
    MatchListShown = false;
    return;
  }
  initMatchUI();
  if (!UseKeptConfig()) {
    MatchConfigReady = false;
    MatchListShown = false;
    return;
  }
  MatchConfigReady = true;
  MatchConfigParsed = true;
  if (!MatchListReceived) return;
  if (!OpenMatchList()) return;
  MainForm* f = c.mainForm;
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max<int16_t>(CurMatchNum, 0)),
                                       CurMatch.size() - 1);
  for (std::size_t i = 1; i <= n; ++i) {
    const CurMatchRec& r = CurMatch[i];
    if (r.StratTime.isEmpty() || r.CMstate != 1 || r.CPstate != 1) continue;
    ShowInFront(f->ImgShowSort);
    if (Ui().ListSort) Ui().ListSort->setProperty("Tag", QString::number(r.CId));
  }
  const QVariant tag = Ui().LblMathStart[0] ? Ui().LblMathStart[0]->property("Tag") : QVariant();
  const auto first = RoundInto16(ReadVal(tag.toString()).v);
  ShowMatchDetail(first.value_or(0));
}

}  // namespace qv
