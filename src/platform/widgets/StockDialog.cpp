/*
 * Filters a catalogue into a table and keeps one chosen product in step with the table's current
 * row. A change in the search box or the check box runs Refilter, which gives the model new rows
 * and selects the chosen product's row again if it is still there. A change of the current row
 * runs Choose, which updates the choice, the sheet drawing and the name above it. The choice is
 * held as a copy, so it does not depend on the product being listed.
 */
#include "StockDialog.h"

#include "platform/model/StockCatalogue.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/StockSheetView.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// The order is shared by kTitles in headerData and by the widths in the dialog's constructor, so a
// new column must be added to all three. ColumnCount must stay last, since it serves as the count.
enum Column { Brand, Part, Description, Paper, Labels, Shape, ColumnCount };

QString PaperText(const LabelStock& stock) {
    // Without a paper name of its own the stock shows its size, at four significant digits without
    // trailing zeros: 210.0 by 148.5 reads "210 x 148.5 mm".
    if (stock.paperId.isEmpty() || stock.paperId == QLatin1String("Other")) {
        return QStringLiteral("%1 x %2 mm")
            .arg(stock.paperMm.width(), 0, 'g', 4)
            .arg(stock.paperMm.height(), 0, 'g', 4);
    }
    return stock.paperId;
}

} // namespace

// The rows the search leaves: "None (plain paper)" first, then the products in catalogue order.
// One pass over the catalogue per change of the search; a row's texts are made as it is drawn.
class StockListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The reset makes the view drop its current row and selection without signalling a row change,
    // so Choose does not run here. Refilter has to select a row again afterwards.
    void setProducts(std::vector<const LabelStock*> products) {
        beginResetModel();
        products_ = std::move(products);
        endResetModel();
    }
    // Null for the first row.
    const LabelStock* product(int row) const {
        // Row 0 is the "None" row, so row r shows products_[r - 1]: with three products, rows 1 to
        // 3 give a product and row 4 gives null.
        return row >= 1 && row <= static_cast<int>(products_.size())
                   ? products_[static_cast<std::size_t>(row - 1)]
                   : nullptr;
    }
    // A plain scan in which the first product of that name wins. It never returns 0, so the caller
    // must deal with "None" itself, as Refilter does.
    int rowOf(const QString& name) const {
        for (std::size_t i = 0; i < products_.size(); ++i) {
            if (products_[i]->name() == name) {
                return static_cast<int>(i) + 1;
            }
        }
        return -1;
    }

    // A valid parent has no rows because the table is flat. The extra one is the "None" row, which
    // is there even when the search finds nothing.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(products_.size()) + 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) {
            return {};
        }
        const LabelStock* stock = product(index.row());
        // For a row within the table, null means row 0, which has text in its first column and
        // leaves the others blank.
        if (stock == nullptr) {
            return index.column() == Brand ? QStringLiteral("None (plain paper)") : QVariant();
        }
        switch (index.column()) {
        case Brand:
            return stock->brand;
        case Part:
            return stock->part;
        case Description:
            return stock->description;
        case Paper:
            return PaperText(*stock);
        case Labels:
            return LabelCount(*stock);
        case Shape:
            return stock->shapeName();
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const char* const kTitles[] = {"Brand", "Part",   "Description",
                                              "Paper", "Labels", "Shape"};
        // The range check also guards the index into kTitles; other roles and the vertical header
        // go to the base class.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= ColumnCount) {
            return QAbstractTableModel::headerData(section, orientation, role);
        }
        return QString::fromLatin1(kTitles[section]);
    }

private:
    // Not owned; the position in this list decides the row.
    std::vector<const LabelStock*> products_;
};

StockDialog::StockDialog(const StockCatalogue& catalogue, DialogService& dialogs,
                         const LabelStock& current, QWidget* parent)
    : QDialog(parent), catalogue_(catalogue), dialogs_(dialogs), chosen_(current) {
    setWindowTitle(QStringLiteral("Label stock"));
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(QStringLiteral("Brand, part, description or paper"));
    showAll_ = new QCheckBox(QStringLiteral("Show all products"), this);
    missing_ = new QLabel(MissingCatalogueAdvice(), this);
    missing_->setWordWrap(true);
    missing_->setVisible(!catalogue.systemFound);
    model_ = new StockListModel(this);
    list_ = new QTableView(this);
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    // Fixed widths: measuring a thousand rows' texts would cost more than the list itself.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    // In the order of Column. The last width gives way to the stretch set below, which lets Shape
    // fill what is left.
    const int widths[ColumnCount] = {90, 110, 220, 80, 50, 70};
    for (int column = 0; column < ColumnCount; ++column) {
        list_->setColumnWidth(column, widths[column]);
    }
    list_->horizontalHeader()->setStretchLastSection(true);
    sheet_ = new StockSheetView(this);
    name_ = new QLabel(this);
    skipped_ = new QPushButton(QStringLiteral("Skipped files..."), this);
    skipped_->setVisible(!catalogue.log.isEmpty());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search:"), this));
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(showAll_);
    auto* left = new QVBoxLayout;
    left->addLayout(searchRow);
    left->addWidget(missing_);
    left->addWidget(list_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(name_);
    right->addWidget(sheet_, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 3);
    middle->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(skipped_);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(900, 520);

    connect(search_, &QLineEdit::textChanged, this, &StockDialog::Refilter);
    connect(showAll_, &QCheckBox::toggled, this, &StockDialog::Refilter);
    // setModel gave the view this selection model, so the connection must come after it. The slot
    // writes to sheet_ and name_, which must exist by now. An invalid index means no current row
    // and leaves the choice alone.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                if (now.isValid()) {
                    Choose(now.row());
                }
            });
    // The first press of a double click has already made the row current, and so chosen, by the
    // time the dialog accepts.
    connect(list_, &QTableView::doubleClicked, this, &StockDialog::accept);
    connect(skipped_, &QPushButton::clicked, this, [this] {
        dialogs_.ShowMessage(this, QStringLiteral("The catalogue left these out:\n") +
                                       catalogue_.log.join(QLatin1Char('\n')));
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &StockDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &StockDialog::reject);
    // A stock that is not media shows among all products.
    showAll_->setChecked(!current.isNull() && !current.hasCategory(QLatin1String(kMediaCategory)));
    // setChecked reaches Refilter only when it changes the box. If the box stays unchecked, this
    // call is what first fills the list.
    Refilter();
    // If the stock is not in the list, Refilter selects no row and Choose does not run, so the
    // drawing and the name are set here.
    sheet_->setStock(chosen_);
    name_->setText(chosen_.isNull() ? QStringLiteral("None (plain paper)") : chosen_.name());
}

// The widgets and the model are children of the dialog, and Qt deletes them with it.
StockDialog::~StockDialog() = default;

// Looks only at the rows the present search leaves, so a product that is filtered out gives -1
// too.
int StockDialog::rowOf(const QString& name) const {
    return model_->rowOf(name);
}

void StockDialog::Refilter() {
    model_->setProducts(SearchStocks(catalogue_, search_->text(), showAll_->isChecked()));
    // The chosen product keeps its row selected while the search still lists it.
    const int row = chosen_.isNull() ? 0 : model_->rowOf(chosen_.name());
    // A null choice is row 0, which every search keeps. With -1 no row is selected, and chosen_
    // stays as it is.
    if (row >= 0) {
        const QModelIndex index = model_->index(row, 0);
        // Making the row current runs Choose, which copies the listed product of that name into
        // chosen_ again.
        list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        list_->scrollTo(index);
    }
}

void StockDialog::Choose(int row) {
    const LabelStock* stock = model_->product(row);
    // Copied rather than pointed to, since the next search replaces the model's rows. Row 0 has no
    // product and gives a default LabelStock.
    chosen_ = stock != nullptr ? *stock : LabelStock{};
    sheet_->setStock(chosen_);
    sheet_->setPositions({});
    name_->setText(chosen_.isNull() ? QStringLiteral("None (plain paper)") : chosen_.name());
}

} // namespace zelvo
