#pragma once
// "Label stock...": the label products of a catalogue in a list (brand, part, description,
// paper, labels per sheet, shape) that a search box filters as the user types (every word, any
// case, SearchStocks), the media products only unless "Show all products" is on; the product
// chosen drawn on its sheet beside the list (StockSheetView). The list's first row, "None
// (plain paper)", stands for no stock. Without the system's catalogue the dialog says so and how
// to get it (MissingCatalogueAdvice); the products and files the catalogue left out are listed by
// "Skipped files...", which shows only when there are some.
//
// The dialog starts with the cover's stock chosen (a stock the catalogue does not hold, from a
// project made elsewhere, stays chosen until the user picks another row); OK leaves the choice in
// chosenStock() for the caller to apply, Cancel leaves nothing. The catalogue is the caller's
// and must outlive the dialog.

#include "platform/model/LabelStock.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zelvo {

class DialogService;
class StockListModel;
class StockSheetView;
struct StockCatalogue;

class StockDialog : public QDialog {
    Q_OBJECT
public:
    StockDialog(const StockCatalogue& catalogue, DialogService& dialogs, const LabelStock& current,
                QWidget* parent = nullptr);
    ~StockDialog() override;

    // The product chosen (null: plain paper).
    LabelStock chosenStock() const { return chosen_; }

    QLineEdit* searchBox() const { return search_; }
    QCheckBox* showAllBox() const { return showAll_; }
    QTableView* list() const { return list_; }
    StockSheetView* sheetView() const { return sheet_; }
    // The missing catalogue's advice; hidden when the system's catalogue was found.
    QLabel* missingLabel() const { return missing_; }
    QPushButton* skippedButton() const { return skipped_; }

    // The list's row of the product named (row 0 is "None (plain paper)"); -1 when not listed.
    int rowOf(const QString& name) const;

private:
    void Refilter();
    void Choose(int row);

    const StockCatalogue& catalogue_;
    DialogService& dialogs_;
    LabelStock chosen_;
    StockListModel* model_;
    QLineEdit* search_;
    QCheckBox* showAll_;
    QTableView* list_;
    StockSheetView* sheet_;
    QLabel* missing_;
    QLabel* name_;
    QPushButton* skipped_;
};

} // namespace zelvo
