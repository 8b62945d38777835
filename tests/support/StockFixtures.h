#pragma once
// Label products the tests build by hand, with the catalogue's exact numbers, so a test of the
// layout, the dialogs or the project file does not depend on reading the catalogue.

#include "platform/model/LabelStock.h"

namespace zelvo::test {

// Avery 5931-Disc as its maker gives it in inches: two 4.625 in discs with a 1.625 in hole and
// 0.0625 in of waste, on Letter, 5 in apart.
inline LabelStock Avery5931Disc() {
    LabelStock stock;
    stock.brand = QStringLiteral("Avery");
    stock.part = QStringLiteral("5931-Disc");
    stock.description = QStringLiteral("CD/DVD Labels (Disc Labels)");
    stock.paperId = QStringLiteral("US-Letter");
    stock.paperMm = {215.9, 279.4};
    stock.categories = {QStringLiteral("label"), QStringLiteral("media")};
    stock.shape = StockShape::Disc;
    stock.widthMm = stock.heightMm = 117.475;
    stock.radiusMm = 58.7375;
    stock.holeMm = 20.6375;
    stock.wasteMm = 1.5875;
    stock.layouts = {{1, 2, 49.2125, 17.4625, 0.0, 127.0}};
    return stock;
}

} // namespace zelvo::test
