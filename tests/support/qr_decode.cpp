/*
 * Runs the zbarimg command-line reader on an image and returns its raw standard output, waiting up
 * to 30 seconds.
 */
#include "support/qr_decode.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tarvix_test {

std::string DecodeQrWithZbar(const std::string& path) {
  QProcess zbar;
  zbar.start("zbarimg", {"--nodbus", "--raw", "-q", QString::fromStdString(path)});
  if (!zbar.waitForFinished(30000)) return "<zbarimg did not finish>";
  std::string out = zbar.readAllStandardOutput().toStdString();
  // Strips one trailing newline.
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace tarvix_test
