/*
 * Exercises a table model of records, the proxy that searches and sorts it, the view and selection
 * state on top, and a simpler list model, all on small lists of entries with Turkish text. The
 * table tests share a fixture that joins model and proxy, puts a Qt model tester on both and then
 * loads four entries. Rows go in at the model and are mostly read back as ids, so one expected
 * list states both what is shown and in which order. The list model tests build their own model
 * and count its signals, because what a view keeps depends on how a change is told.
 */
#include <QAbstractItemModelTester>
#include <QDate>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "support/ui_test_environment.h"
#include "widgets/record_filter_proxy.h"
#include "widgets/record_table_model.h"
#include "widgets/record_table_view.h"
#include "widgets/row_list_model.h"
#include "widgets/selection_state.h"

namespace {

// The id is optional, so comparing it with a number also fails when it is missing. Entries built
// with fewer values leave the rest at zero, empty or a null date.
struct Entry {
    std::optional<qint64> id;
    QString name;
    double amount = 0;
    QDate date;
    QString city;
};

using Model = RecordTableModel<Entry>;
// These values are passed as column numbers, so their order must stay that of the list in
// columns().
enum Column { Name, Amount, Day, City };

// A column is a header and a text, then optionally a raw sort value and an alignment. Name and
// City give no sort value and fall back to their text; Day gives an empty QVariant for a null
// date, so that a missing date is nothing rather than some odd value.
QList<Model::Column> columns()
{
    return {
        {QStringLiteral("Ad"), [](const Entry& e) { return e.name; }},
        {QStringLiteral("Tutar"), [](const Entry& e) { return QString::number(e.amount, 'f', 2); },
         [](const Entry& e) { return QVariant(e.amount); }, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Tarih"), [](const Entry& e) { return e.date.toString("dd.MM.yyyy"); },
         [](const Entry& e) { return e.date.isValid() ? QVariant(e.date) : QVariant(); }},
        {QStringLiteral("Şehir"), [](const Entry& e) { return e.city; }},
    };
}

// Row n holds id n + 1, so the loaded order is 1, 2, 3, 4. By amount it is 2, 4, 1, 3, and both by
// day and by name it is 3, 2, 4, 1. Changing a value here shifts the expected lists of several
// tests.
QList<Entry> sample()
{
    return {
        {1, QStringLiteral("IŞIK Yapı"), 10, QDate(2026, 3, 1), QStringLiteral("İSTANBUL")},
        {2, QStringLiteral("çağ Ltd"), 2, QDate(2025, 12, 31), QStringLiteral("Ankara")},
        {3, QStringLiteral("Can Usta"), 100, QDate(), QStringLiteral("İzmir")},
        {4, QStringLiteral("dal Market"), 2.5, QDate(2026, 1, 15), QStringLiteral("Bursa")},
    };
}

// Works on the model and on the proxy alike: given the proxy, it lists only the rows that pass the
// search, in sorted order.
QList<qint64> idsInOrder(const QAbstractItemModel& model)
{
    return RecordTableModelBase::idsOf(model);
}

// The testers are declared after the owner, so they are destroyed first, while the model and proxy
// they watch still exist; the owner then deletes both as its children.
class RecordModelsTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        model = new Model(columns(), &owner);
        proxy = new RecordFilterProxy(&owner);
        proxy->setSourceModel(model);
        // Both testers are attached before any rows are set, so the first load is checked too. In
        // Fatal mode a broken model rule aborts the run instead of failing one expectation.
        modelTester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        proxyTester = std::make_unique<QAbstractItemModelTester>(
            proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model->setRows(sample());
    }

    QObject owner;
    Model* model = nullptr;
    RecordFilterProxy* proxy = nullptr;
    std::unique_ptr<QAbstractItemModelTester> modelTester;
    std::unique_ptr<QAbstractItemModelTester> proxyTester;
};

}  // namespace

TEST_F(RecordModelsTest, CellsGiveTextIdAlignmentAndRawSortValues)
{
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(City, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Şehir"));
    EXPECT_EQ(model->headerData(Amount, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // Row 3 is id 4 with amount 2.5: shown with two decimals as "2.50", but sorted by the number
    // itself.
    const QModelIndex amount = model->index(3, Amount);
    EXPECT_EQ(amount.data().toString(), QStringLiteral("2.50"));
    EXPECT_EQ(amount.data(RecordTableModelBase::SortRole), QVariant(2.5));
    EXPECT_EQ(amount.data(RecordTableModelBase::IdRole).toLongLong(), 4);
    EXPECT_EQ(amount.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model->index(0, Name).data(RecordTableModelBase::SortRole).toString(),
              QStringLiteral("IŞIK Yapı"));
    // Id 3 has no date, so its sort value is empty, which is what puts it before the dated rows.
    EXPECT_FALSE(model->index(2, Day).data(RecordTableModelBase::SortRole).isValid());
    // With no selection set there is no check state at all, rather than an unchecked one; a view
    // would draw a box for the latter.
    EXPECT_FALSE(model->index(0, Name).data(Qt::CheckStateRole).isValid());

    EXPECT_EQ(model->rowById(3), 2);
    EXPECT_EQ(model->rowById(99), -1);
    EXPECT_EQ(model->at(1).name, QStringLiteral("çağ Ltd"));
    proxy->sort(Amount, Qt::DescendingOrder);
    // Sorted by falling amount, the proxy's row 0 is id 3 with 100, which is row 2 in the model.
    // recordAt has to map the proxy's index back; taking its row number as it stands would give id
    // 1.
    const Entry* first = model->recordAt(proxy->index(0, City));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, 3);
    EXPECT_EQ(model->recordAt(QModelIndex()), nullptr);
}

TEST_F(RecordModelsTest, SearchFoldsTurkishLettersInTheChosenColumns)
{
    struct Case {
        const char* text;
        QList<int> columns;
        QList<qint64> shown;
    };
    // An empty column list searches every column: "an" finds İSTANBUL, Ankara and Can Usta, but
    // only Can Usta when limited to Name. Spaces around the text do not count, and "cag" finds
    // "çağ". "istanbul" finds nothing in Name and Amount, since it stands only in the city.
    const Case cases[] = {
        {"", {}, {1, 2, 3, 4}}, {"ışık", {}, {1}},   {"  Işık  ", {}, {1}},
        {"istanbul", {}, {1}},  {"İZMİR", {}, {3}},  {"cag", {}, {2}},
        {"an", {}, {1, 2, 3}},  {"an", {Name}, {3}}, {"istanbul", {Name, Amount}, {}},
        {"2.5", {Amount}, {4}}, {"yok", {}, {}},
    };
    for (const Case& c : cases) {
        // Set for each case, as the proxy is shared and would otherwise keep the columns of the
        // case before.
        proxy->setFilterColumns(c.columns);
        proxy->setSearchText(QString::fromUtf8(c.text));
        EXPECT_EQ(idsInOrder(*proxy), c.shown) << c.text;
    }
}

TEST_F(RecordModelsTest, SortingUsesTheRawValueOfTheColumn)
{
    struct Case {
        const char* name;
        int column;
        Qt::SortOrder order;
        QList<qint64> ids;
    };
    // By amount the order is 2, 2.5, 10, 100, that is ids 2, 4, 1, 3. Column -1 is Qt's way to
    // drop the sort, which brings back the model's own order even after the sorts before it.
    const Case cases[] = {
        // As text "10.00" would come before "2.00".
        {"numbers as numbers", Amount, Qt::AscendingOrder, {2, 4, 1, 3}},
        {"numbers descending", Amount, Qt::DescendingOrder, {3, 1, 4, 2}},
        // As text "01.03.2026" would come first; a missing date sorts before every date.
        {"dates as times", Day, Qt::AscendingOrder, {3, 2, 4, 1}},
        // The Turkish alphabet, case aside: "Can", "çağ", "dal", "IŞIK"; byte order would put
        // "IŞIK" and "Can" first, and folding "çağ" before "Can".
        {"text in Turkish order", Name, Qt::AscendingOrder, {3, 2, 4, 1}},
        {"unsorted", -1, Qt::AscendingOrder, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        proxy->sort(c.column, c.order);
        EXPECT_EQ(idsInOrder(*proxy), c.ids) << c.name;
    }
}

// The sort is set once and must hold by itself while rows are replaced, taken and put back.
TEST_F(RecordModelsTest, SortFollowsTheRowsAfterEveryChange)
{
    proxy->sort(Amount, Qt::AscendingOrder);
    EXPECT_EQ(idsInOrder(*proxy), (QList<qint64>{2, 4, 1, 3}));
    QList<Entry> changed = sample();
    changed[2].amount = 1;  // Can Usta now the smallest
    model->setRows(changed);
    EXPECT_EQ(idsInOrder(*proxy), (QList<qint64>{3, 2, 4, 1}));
    // The cast picks the form of takeRows that takes one id; the others take a set of ids or a
    // predicate.
    const Model::Taken taken = model->takeRows(qint64(2));
    EXPECT_EQ(idsInOrder(*proxy), (QList<qint64>{3, 4, 1}));
    // In the model id 2 now stands last, as 1, 3, 4, 2. The proxy still shows it second, because
    // its amount 2 lies between 1 and 2.5.
    model->putBack(taken, Model::Placement::AtEnd);
    EXPECT_EQ(idsInOrder(*proxy), (QList<qint64>{3, 2, 4, 1}));
    proxy->sort(Name, Qt::DescendingOrder);
    EXPECT_EQ(idsInOrder(*proxy), (QList<qint64>{1, 4, 2, 3}));
}

TEST_F(RecordModelsTest, TakenRowsGoBackAtTheEndOrAtTheirPlaces)
{
    struct Case {
        const char* name;
        Model::Placement placement;
        QList<qint64> afterPutBack;
    };
    const Case cases[] = {
        {"at end", Model::Placement::AtEnd, {1, 3, 2, 4}},
        {"at places", Model::Placement::AtRememberedPlace, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        model->setRows(sample());
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        const Model::Taken taken = model->takeRows(QSet<qint64>{2, 4});
        ASSERT_EQ(taken.size(), 2) << c.name;
        // Places are counted before anything is taken: id 4 is remembered at 3, although it stands
        // at 2 once id 2 is gone. Putting back at the remembered places in rising order relies on
        // this.
        EXPECT_EQ(taken[0].place, 1);
        EXPECT_EQ(taken[1].place, 3);
        // Rows 1 and 3 do not touch, so each is told as a removal of its own.
        EXPECT_EQ(removed.size(), 2) << c.name;
        EXPECT_EQ(idsInOrder(*model), (QList<qint64>{1, 3})) << c.name;
        model->putBack(taken, c.placement);
        EXPECT_EQ(idsInOrder(*model), c.afterPutBack) << c.name;
    }

    // By predicate, and a row that came back meanwhile is not doubled.
    const Model::Taken cheap = model->takeRows([](const Entry& e) { return e.amount < 5; });
    EXPECT_EQ(model->idsOf(cheap), (QList<qint64>{2, 4}));
    EXPECT_EQ(Model::recordsOf(cheap)[0].name, QStringLiteral("çağ Ltd"));
    // Id 2 is back among the rows before the taken pair is put back, so putBack must skip it and
    // add only what is missing. The order shows it: had id 2 been absent, adding at the end would
    // give 1, 3, 2, 4.
    model->release({2});
    model->setRows(sample());
    model->putBack(cheap, Model::Placement::AtEnd);
    EXPECT_EQ(idsInOrder(*model), (QList<qint64>{1, 2, 3, 4}));
    // An id that is not in the model takes nothing and is no error.
    EXPECT_TRUE(model->takeRows(qint64(99)).isEmpty());
}

// The 100 odd ids are 100 separate runs of one row. Told one by one they would make the proxy and
// view work through 100 removals, so here the model resets once, unlike the two removals told for
// two scattered rows.
TEST_F(RecordModelsTest, ManyScatteredRowsAreTakenWithOneReset)
{
    QList<Entry> many;
    for (qint64 id = 1; id <= 200; ++id) {
        many.append({id, QStringLiteral("k%1").arg(id)});
    }
    model->setRows(many);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    // The predicate reads the id without a check, which holds because every entry above is given
    // one.
    const Model::Taken odd = model->takeRows([](const Entry& e) { return *e.id % 2 == 1; });
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model->rowCount(), 100);
    EXPECT_EQ(model->at(0).id, 2);
    // Each odd row returns between its even neighbours, so 1 is first and 200 last again.
    model->putBack(odd, Model::Placement::AtRememberedPlace);
    EXPECT_EQ(idsInOrder(*model).size(), 200);
    EXPECT_EQ(model->at(0).id, 1);
    EXPECT_EQ(model->at(199).id, 200);
}

TEST_F(RecordModelsTest, ReloadOnAChangedTableLeavesTakenRowsOut)
{
    int loads = 0;
    // Setting the loader reads at once, which is the first load counted. The table names decide
    // which later changes read again.
    model->setLoader({QStringLiteral("cash_entries")}, [&] {
        ++loads;
        return sample();
    });
    EXPECT_EQ(loads, 1);
    const Model::Taken taken = model->takeRows(qint64(3));
    model->onTablesChanged({QStringLiteral("stok_malzemeler")});
    EXPECT_EQ(loads, 1);
    // One matching name among several is enough for a reload, and it is a single one however many
    // names are given.
    model->onTablesChanged({QStringLiteral("projects"), QStringLiteral("cash_entries")});
    EXPECT_EQ(loads, 2);
    // The loader returned all four entries, yet id 3 stays out because it was taken and not yet
    // put back. Without this, a row just removed from view would reappear on the next table
    // change.
    EXPECT_EQ(idsInOrder(*model), (QList<qint64>{1, 2, 4}));
    EXPECT_TRUE(model->isWithheld(3));
    // Putting the row back also ends its withholding, so later reloads keep it.
    model->putBack(taken, Model::Placement::AtRememberedPlace);
    EXPECT_EQ(idsInOrder(*model), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_FALSE(model->isWithheld(3));
}

TEST_F(RecordModelsTest, SelectionModeTicksRowsByIdThroughTheView)
{
    SelectionState state;
    model->setSelection(&state);
    QWidget window;
    auto* view = new RecordTableView(proxy, &window);
    window.resize(500, 300);
    view->resize(500, 300);
    window.show();
    EXPECT_EQ(view->objectName(), QStringLiteral("recordTable"));
    EXPECT_FALSE(proxy->index(0, 0).data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(view->horizontalHeader()->sortIndicatorSection() >= 0);

    QSignalSpy activated(view, &RecordTableView::recordActivated);
    view->setCurrentIndex(proxy->index(1, City));
    // The current id is that of the row, whichever column holds the cursor.
    EXPECT_EQ(view->currentId(), 2);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated[0][0].toLongLong(), 2);

    // From here each row carries a check state, and clicks and the space key tick rows.
    state.setActive(true);
    EXPECT_EQ(proxy->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The click goes to the viewport, since visualRect is in its coordinates and item views take
    // mouse events there. The row is the proxy's, so the id it hits depends on the sort.
    const auto clickRow = [&](int row) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(proxy->index(row, City)).center());
    };
    proxy->sort(Amount, Qt::DescendingOrder);  // rows 3, 1, 4, 2
    clickRow(0);
    clickRow(3);
    EXPECT_EQ(state.selected(), (QSet<qint64>{3, 2}));
    EXPECT_EQ(proxy->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // A second click on the same row unticks it, dropping id 3. Space then ticks proxy row 1,
    // which is id 1, leaving 1 and 2.
    clickRow(0);
    view->setCurrentIndex(proxy->index(1, Name));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(state.selected(), (QSet<qint64>{1, 2}));
    // While selecting, Return opens nothing, so the count stays at the one activation from before.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(activated.size(), 1);

    proxy->setSearchText(QStringLiteral("an"));  // İSTANBUL, Ankara, Can Usta
    state.clear();
    // Selecting all goes through the proxy, so only rows that pass the search are ticked: id 4
    // stays out.
    state.selectAll(*proxy);
    EXPECT_EQ(state.selected(), (QSet<qint64>{1, 2, 3}));
    state.setActive(false);
    EXPECT_FALSE(proxy->index(0, 0).data(Qt::CheckStateRole).isValid());
    // The model belongs to the fixture and outlives this local state, so it must let go of the
    // pointer before the test returns.
    model->setSelection(nullptr);
}

// A role is read from the record when asked, through a proxy too; a role not given is nothing,
// and the rows' flags follow their record.
TEST_F(RecordModelsTest, ARowListGivesEachRoleFromItsRecordThroughAProxy)
{
    constexpr int CityRole = Qt::UserRole + 1;
    RowListModel<Entry> list({{Qt::DisplayRole, [](const Entry& e) { return e.name; }},
                              {CityRole, [](const Entry& e) { return e.city; }}});
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    list.setRows({{1, QStringLiteral("Ayşe"), 10, {}, QStringLiteral("İzmir")},
                  {2, QStringLiteral("Can"), 0, {}, QStringLiteral("Ankara")}});
    EXPECT_EQ(reset.size(), 1);
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.index(1).data().toString(), QStringLiteral("Can"));
    EXPECT_EQ(list.index(0).data(CityRole).toString(), QStringLiteral("İzmir"));
    EXPECT_FALSE(list.index(0).data(Qt::DecorationRole).isValid());

    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&list);
    // Falling by name puts Can first, which is row 1 of the list, so recordAt must map the index
    // back here as well.
    proxy.sort(0, Qt::DescendingOrder);
    const Entry* first = list.recordAt(proxy.index(0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, QStringLiteral("Can"));
    EXPECT_EQ(list.recordAt(QModelIndex()), nullptr);

    EXPECT_TRUE(list.flags(list.index(0)) & Qt::ItemIsEnabled);
    // Without a flags function rows are enabled; with one, each row is asked. Ayşe has 10 and
    // stays enabled, Can has 0 and does not.
    list.setFlags([](const Entry& e) {
        return e.amount > 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    });
    EXPECT_TRUE(list.flags(list.index(0)) & Qt::ItemIsEnabled);
    EXPECT_FALSE(list.flags(list.index(1)) & Qt::ItemIsEnabled);
}

// One row changed, taken out or added is told as that alone, never as a reset, so that a view
// keeps its scroll and an open editor; places out of range or named twice take nothing more.
TEST_F(RecordModelsTest, ARowListChangesRowsOneByOneWithoutAReset)
{
    RowListModel<Entry> list({{Qt::DisplayRole, [](const Entry& e) { return e.name; }}});
    list.setRows({{1, QStringLiteral("Ayşe")},
                  {2, QStringLiteral("Can")},
                  {3, QStringLiteral("Deniz")},
                  {4, QStringLiteral("Ece")}});
    // The tester and spies come after the first setRows, so its reset is not counted and the final
    // check for no reset covers only the single-row changes.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    const auto names = [&list] {
        QStringList shown;
        for (int row = 0; row < list.rowCount(); ++row) {
            shown.append(list.index(row).data().toString());
        }
        return shown;
    };

    list.replaceRow(1, {2, QStringLiteral("Cem")});
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), list.index(1));
    EXPECT_EQ(changed[0][1].value<QModelIndex>(), list.index(1));

    // The places are those before the call: 2 is Deniz and 0 is Ayşe, while 7 and -1 do not exist
    // and the second 0 is ignored. Removing 0 first and then 2 without allowing for the shift
    // would take no Deniz.
    list.removeRowsAt({2, 0, 7, 0, -1});
    EXPECT_EQ(removed.size(), 2);
    EXPECT_EQ(names(), (QStringList{"Cem", "Ece"}));

    list.appendRow({5, QStringLiteral("Fatma")});
    ASSERT_EQ(inserted.size(), 1);
    // The signal carries parent, first and last, so this is the first new row: place 2, after the
    // two left.
    EXPECT_EQ(inserted[0][1].toInt(), 2);
    EXPECT_EQ(names(), (QStringList{"Cem", "Ece", "Fatma"}));
    EXPECT_EQ(reset.size(), 0);
}

// Rows that each stand where one alike stood are taken in place, told as changed data (a view
// keeps its layout); any other change of the rows is a reset.
TEST_F(RecordModelsTest, ARowListTakesRowsAlikeInPlaceAndOthersWhole)
{
    struct Case {
        const char* name;
        QList<Entry> rows;
        bool inPlace;
    };
    const QList<Entry> before{{1, QStringLiteral("Ayşe"), 10, {}, QStringLiteral("İzmir")},
                              {2, QStringLiteral("Can"), 0, {}, QStringLiteral("Ankara")}};
    // Alike here means the same city, as the function given to updateRows says, so new ids and
    // names still go in place. A different number of rows cannot be matched one to one and resets,
    // also when the list becomes empty.
    const QList<Case> cases{
        {"same cities, new names",
         {{3, QStringLiteral("Deniz"), 5, {}, QStringLiteral("İzmir")},
          {4, QStringLiteral("Ece"), 0, {}, QStringLiteral("Ankara")}},
         true},
        {"a city changed",
         {before[0], {2, QStringLiteral("Can"), 0, {}, QStringLiteral("Bursa")}},
         false},
        {"a row more", {before[0], before[1], before[1]}, false},
        {"a row less", {before[0]}, false},
        {"none", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowListModel<Entry> list({{Qt::DisplayRole, [](const Entry& e) { return e.name; }}});
        list.setRows(before);
        QAbstractItemModelTester tester(&list,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        list.updateRows(c.rows, [](const Entry& a, const Entry& b) { return a.city == b.city; });
        EXPECT_EQ(reset.size(), c.inPlace ? 0 : 1);
        EXPECT_EQ(changed.size(), c.inPlace ? 1 : 0);
        ASSERT_EQ(list.rowCount(), c.rows.size());
        // Whichever way the change was told, the new texts must be shown; in place, the records
        // are replaced and not merely kept as alike.
        for (int row = 0; row < list.rowCount(); ++row) {
            EXPECT_EQ(list.index(row).data().toString(), c.rows[row].name);
        }
        if (c.inPlace) {
            // Both rows are told in one signal from the first to the last, not one signal for each
            // row.
            EXPECT_EQ(changed[0][0].value<QModelIndex>(), list.index(0));
            EXPECT_EQ(changed[0][1].value<QModelIndex>(), list.index(1));
        }
    }
}

// A role with an edit takes what a view writes, told as changed data only when the record
// changed; a role without one refuses it.
TEST_F(RecordModelsTest, ARowListWritesOnlyTheRolesItHasEditsFor)
{
    RowListModel<Entry> list({{Qt::DisplayRole, [](const Entry& e) { return e.name; }},
                              {Qt::EditRole, [](const Entry& e) { return e.city; }}});
    // An edit writes into the record and returns whether it changed anything; that answer decides
    // whether dataChanged is sent.
    list.setEdits({{Qt::EditRole, [](Entry& e, const QVariant& value) {
                        const bool changed = e.city != value.toString();
                        e.city = value.toString();
                        return changed;
                    }}});
    list.setRows({{1, QStringLiteral("Ayşe"), 10, {}, QStringLiteral("İzmir")},
                  {2, QStringLiteral("Can"), 0, {}, QStringLiteral("Ankara")}});
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

    EXPECT_TRUE(list.setData(list.index(1), QStringLiteral("Bursa"), Qt::EditRole));
    EXPECT_EQ(list.at(1).city, QStringLiteral("Bursa"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), list.index(1));
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{Qt::EditRole});

    // Writing the same city again is accepted and returns true, but sends no signal, so the count
    // below stays at 1.
    EXPECT_TRUE(list.setData(list.index(1), QStringLiteral("Bursa"), Qt::EditRole));
    EXPECT_FALSE(list.setData(list.index(0), QStringLiteral("Efe"), Qt::DisplayRole));
    EXPECT_FALSE(list.setData(QModelIndex(), QStringLiteral("Bursa"), Qt::EditRole));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(list.at(0).name, QStringLiteral("Ayşe"));
}

// Movable rows are dragged and dropped between the others, never onto one; a move goes before
// the row named and one onto the rows' own place is refused. Rows not movable stay as read.
TEST_F(RecordModelsTest, MovableRowsGoBeforeTheRowNamedAndOthersStayInPlace)
{
    struct Case {
        const char* name;
        bool movable;
        int from;
        int count;
        int before;
        bool moved;
        QString order;
    };
    // The target is counted in the list before the move: row 0 before row 3 puts a in front of d,
    // giving "bcad", and 4, the row count, means the end. Row 1 before row 2 would change nothing
    // and is refused, as are two rows from row 3, since only one is left there.
    const Case cases[] = {
        {"one down", true, 0, 1, 3, true, "bcad"},
        {"one to the top", true, 3, 1, 0, true, "dabc"},
        {"two to the end", true, 0, 2, 4, true, "cdab"},
        {"onto its own place", true, 1, 1, 2, false, "abcd"},
        {"past the end", true, 3, 2, 0, false, "abcd"},
        {"not movable", false, 0, 1, 3, false, "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowListModel<Entry> list({{Qt::DisplayRole, [](const Entry& e) { return e.name; }}});
        list.setMovable(c.movable);
        list.setRows({{1, QStringLiteral("a")},
                      {2, QStringLiteral("b")},
                      {3, QStringLiteral("c")},
                      {4, QStringLiteral("d")}});
        QAbstractItemModelTester tester(&list,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(list.flags(list.index(0)).testFlag(Qt::ItemIsDragEnabled), c.movable);
        // Rows refuse drops and only the empty space, the invalid index, takes them; this makes a
        // view drop between rows instead of onto one.
        EXPECT_FALSE(list.flags(list.index(0)).testFlag(Qt::ItemIsDropEnabled));
        EXPECT_EQ(list.flags(QModelIndex()).testFlag(Qt::ItemIsDropEnabled), c.movable);
        EXPECT_EQ(list.supportedDropActions() == Qt::MoveAction, c.movable);

        EXPECT_EQ(list.moveRows({}, c.from, c.count, {}, c.before), c.moved);
        QString order;
        for (int row = 0; row < list.rowCount(); ++row) {
            order += list.index(row).data().toString();
        }
        EXPECT_EQ(order, c.order);
    }
}
