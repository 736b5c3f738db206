// Writes the application icon for installing, from our own drawing of it: a PNG at each of the usual
// sizes and an SVG, in the hicolor theme's layout under the folder given.
#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <iostream>

#include "app/program.h"
#include "gui/icon_library.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr const char* kIconName = "duvodisk";

bool WritePng(const QString& themeFolder, int size) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(themeFolder).arg(size);
    const QPixmap pixmap = duvo::gui::IconPixmap(duvo::app::kApplicationIcon, size, 1.0);
    return QDir().mkpath(folder) && pixmap.save(folder + "/" + kIconName + ".png", "PNG");
}

bool WriteSvg(const QString& themeFolder) {
    const QString folder = themeFolder + "/scalable/apps";
    if (!QDir().mkpath(folder)) return false;
    QSvgGenerator svg;
    svg.setFileName(folder + "/" + kIconName + ".svg");
    svg.setSize(QSize(duvo::gui::kIconSize, duvo::gui::kIconSize));
    svg.setViewBox(QRect(0, 0, duvo::gui::kIconSize, duvo::gui::kIconSize));
    svg.setTitle(QStringLiteral("DUVODisk"));
    svg.setDescription(QStringLiteral("A floppy disk and the tracks that formatting lays down on it"));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    const bool painted = duvo::gui::PaintIcon(duvo::app::kApplicationIcon, painter);
    return painter.end() && painted;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: duvo_icon_export HICOLOR_FOLDER\n";
        return 2;
    }
    // A build machine need not have a display.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QGuiApplication application(argc, argv);
    const QString themeFolder = QString::fromLocal8Bit(argv[1]);
    bool ok = WriteSvg(themeFolder);
    for (int size : kSizes) ok = WritePng(themeFolder, size) && ok;
    if (!ok) std::cerr << "duvo_icon_export: cannot write the icons into " << argv[1] << "\n";
    return ok ? 0 : 1;
}
