/*
 * Draws each named icon at pixel ratios 1 and 2 and checks its size, a transparent corner and
 * drawn pixels below the middle. All the drawings go onto one saved sheet for people to look at.
 * The test then checks that no two icons match and that an unknown name gives a null pixmap. A
 * second test checks the code page conversions: the listed bytes become the listed characters,
 * each of the 256 bytes survives both round trips, and characters outside a table become a
 * question mark.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "gui/code_page.h"
#include "gui/icon_library.h"
#include "gui_test_support.h"

namespace duvo::gui::test {
namespace {

constexpr const char* kIconNames[] = {"DUV4_ICON",   "DISK5L_ICON", "DISK3L_ICON", "DISK5H_ICON",
                                      "DISK3H_ICON", "DISK3E_ICON", "UNK_ICON",    "DRV5_ICON",
                                      "DRV3_ICON",   "ARROW_ICON"};

TEST(Icons, EveryIconIsDrawnAtOneAndTwiceTheScaleAndNoTwoLookAlike) {
    EnsureApplication();
    std::vector<QImage> drawn;
    // Each icon gets a 100-pixel column. The 1x drawing goes at y 8 and the 2x drawing at y 48,
    // both 16 pixels in from the column's left edge.
    QImage sheet(std::size(kIconNames) * 100, 120, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xef, 0xef, 0xef));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < std::size(kIconNames); ++i) {
        const char* name = kIconNames[i];
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsKnownIcon(name));
        for (qreal ratio : {1.0, 2.0}) {
            const QPixmap pixmap = IconPixmap(name, kIconSize, ratio);
            // At ratio 2 the pixmap holds twice the pixels in each direction, while its
            // device-independent size stays kIconSize.
            ASSERT_EQ(pixmap.size(), QSize(kIconSize, kIconSize) * ratio);
            EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(kIconSize, kIconSize));
            const QImage image = pixmap.toImage();
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corner shows the dialog through it";
            EXPECT_GT(qAlpha(image.pixel(image.width() / 2, image.height() * 2 / 3)), 0)
                << "the icon is drawn";
            QPixmap devicePixels = pixmap;  // the sheet shows the 2x drawing at its full size
            // With the ratio reset, the painter puts one pixmap pixel on each sheet pixel instead
            // of scaling the 2x drawing back down to kIconSize.
            devicePixels.setDevicePixelRatio(1.0);
            painter.drawPixmap(QPointF(i * 100 + 16.0, ratio == 1.0 ? 8.0 : 48.0), devicePixels);
        }
        // Only the 1x drawings are compared with one another.
        drawn.push_back(IconPixmap(name, kIconSize, 1.0).toImage());
    }
    painter.end();
    SavePicture(QPixmap::fromImage(sheet), "icons");
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_NE(drawn[i], drawn[j]) << kIconNames[i] << kIconNames[j];
    }
    EXPECT_FALSE(IsKnownIcon("NO_SUCH_ICON"));
    EXPECT_TRUE(IconPixmap("NO_SUCH_ICON", kIconSize, 1.0).isNull());
}

TEST(CodePage, ShowsThePcsBytesAndTakesThemBack) {
    const std::pair<unsigned char, const char*> kGlyphs[] = {
        {0x01, "☺"}, {0x0A, "\n"}, {0x41, "A"}, {0x7F, "⌂"}, {0x82, "é"},
        {0x9C, "£"}, {0xB0, "░"},  {0xC9, "╔"}, {0xDB, "█"}, {0xE1, "ß"},
    };
    for (const auto& [byte, glyph] : kGlyphs) {
        EXPECT_EQ(FromOem(std::string(1, static_cast<char>(byte))), QString::fromUtf8(glyph)) << int(byte);
    }
    // Byte 0 and the control bytes are included, so both code pages have to map all 256 values one
    // to one.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(ToOem(FromOem(one)), one) << byte;
        EXPECT_EQ(ToAnsi(FromAnsi(one)), one) << byte;
    }
    // A character that the target code page lacks becomes a single question mark.
    EXPECT_EQ(ToOem(QString::fromUtf8("€")), "?");
    EXPECT_EQ(ToAnsi(QString::fromUtf8("☺")), "?");
}

}  // namespace
}  // namespace duvo::gui::test
