/*
 * Drives the input dialogs and drawing widgets the way a user would, with clicks, keys and mouse
 * moves, and reads back results, texts and pixels. The attendance editor and the employee picker
 * share one contract: result() holds a value once a choice is confirmed and stays empty after
 * Escape. Child widgets are found by object name, so renaming one breaks these tests. The
 * signature pad and the QR view are judged by the images they produce, the QR code with the help
 * of an external decoder. Dialogs live on the stack and are read after they close, so they must
 * not delete themselves on closing.
 */
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "models/attendance_cell_result.h"
#include "models/attendance_entry.h"
#include "models/employee.h"
#include "support/ui_test_environment.h"
#include "widgets/attendance_cell_editor.h"
#include "widgets/employee_multi_picker.h"
#include "widgets/qr_code_dialog.h"
#include "widgets/qr_code_view.h"
#include "widgets/record_table_model_base.h"
#include "widgets/record_table_view.h"
#include "widgets/signature_pad.h"

namespace {

class InputViewsTest : public UiTestEnvironment {};

// The id is set after construction; an Employee built without this step counts as unsaved, which
// the picker test relies on. Names go through fromUtf8 because they hold Turkish letters.
Employee person(qint64 id, const char* name)
{
    Employee e(QString::fromUtf8(name), QStringLiteral("calisan"));
    e.id = id;
    return e;
}

// Only status and overtime vary between cases; the other values are fixed so that a failing case
// points to one of these two.
AttendanceEntry day(AttendanceStatus status, double overtime)
{
    return AttendanceEntry(1, AttendanceEntry::ymdOf(2026, 3, 5), status, overtime);
}

// qGray runs from 0 for black to 255 for white, so below 100 means clearly dark and pale smoothed
// edges do not count. One such pixel is enough, and an empty image gives false.
bool hasDarkPixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TEST_F(InputViewsTest, AttendanceEditorOpensWithTheEntry)
{
    struct Case {
        std::optional<AttendanceEntry> entry;
        const char* overtimeText;
        bool clearShown;
        bool saveEnabled;
    };
    // Only positive overtime is written into the field: 1.5 shows as "1,5" with a decimal comma
    // and 2 as "2" without decimals, while 0 and -3 leave it empty. Having an entry is what
    // enables saving and brings the clear button.
    const Case cases[] = {
        {std::nullopt, "", false, false},
        {day(AttendanceStatus::gelmedi, 0), "", true, true},
        {day(AttendanceStatus::tamGun, 1.5), "1,5", true, true},
        {day(AttendanceStatus::yarimGun, 2), "2", true, true},
        {day(AttendanceStatus::resmiTatil, -3), "", true, true},
    };
    for (const Case& c : cases) {
        AttendanceCellEditor editor(QStringLiteral("Ayşe Yılmaz"), QDate(2026, 3, 5), c.entry);
        EXPECT_EQ(editor.findChild<QLineEdit*>(QStringLiteral("overtimeField"))->text(),
                  QString::fromUtf8(c.overtimeText));
        // Without an entry the clear button is not created at all, rather than hidden, so the
        // check is for null.
        EXPECT_EQ(editor.findChild<QPushButton*>(QStringLiteral("clearButton")) != nullptr,
                  c.clearShown);
        EXPECT_EQ(editor.findChild<QPushButton*>(QStringLiteral("saveButton"))->isEnabled(),
                  c.saveEnabled);
        // The explicit optional gives both branches of the conditional a common type, which a bare
        // status next to nullopt would not have.
        EXPECT_EQ(editor.selectedStatus(),
                  c.entry ? std::optional<AttendanceStatus>(c.entry->status) : std::nullopt);
    }
    // The date must come out with Turkish month and weekday names. The number in statusChip_3 is
    // the numeric value of the status.
    AttendanceCellEditor editor(QStringLiteral("Ayşe Yılmaz"), QDate(2026, 3, 5), std::nullopt);
    EXPECT_EQ(editor.findChild<QLabel*>(QStringLiteral("attendanceDate"))->text(),
              QStringLiteral("5 Mart 2026, Perşembe"));
    EXPECT_EQ(editor.findChild<QPushButton*>(QStringLiteral("statusChip_3"))->text(),
              QStringLiteral("İzinli"));
    EXPECT_EQ(AttendanceCellEditor::statusColor(AttendanceStatus::haftaTatili), QColor(0xFF546E7A));
}

TEST_F(InputViewsTest, AttendanceEditorChipsFollowTheStatusOrder)
{
    struct Case {
        AttendanceStatus status;
        const char* label;
        QRgb color;
    };
    const Case cases[] = {
        {AttendanceStatus::tamGun, "Tam gün", 0xFF2E7D32},
        {AttendanceStatus::yarimGun, "Yarım gün", 0xFF00838F},
        {AttendanceStatus::gelmedi, "Gelmedi", 0xFFC62828},
        {AttendanceStatus::izinli, "İzinli", 0xFF1565C0},
        {AttendanceStatus::raporlu, "Raporlu", 0xFFEF6C00},
        {AttendanceStatus::resmiTatil, "Resmi tatil", 0xFF6A1B9A},
        {AttendanceStatus::haftaTatili, "Hafta tatili", 0xFF546E7A},
    };
    AttendanceCellEditor editor(QStringLiteral("Ali"), QDate(2026, 1, 2), std::nullopt);
    // Counting by pattern also catches a chip that has no row in the table, which the lookups by
    // name below would miss.
    const QList<QPushButton*> chips =
        editor.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^statusChip_")));
    EXPECT_EQ(chips.size(), qsizetype(std::size(cases)));
    for (const Case& c : cases) {
        // The enum value forms the chip's object name, so reordering AttendanceStatus moves the
        // expected names with it.
        const int index = static_cast<int>(c.status);
        auto* chip = editor.findChild<QPushButton*>(QStringLiteral("statusChip_%1").arg(index));
        ASSERT_NE(chip, nullptr) << c.label;
        EXPECT_EQ(chip->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(AttendanceCellEditor::statusColor(c.status), QColor(c.color)) << c.label;
        // The dot in front of the label is painted in the status colour.
        const QImage dot = chip->icon().pixmap(QSize(20, 20)).toImage();
        // The centre is taken from the image's own size because a pixmap requested at 20 by 20 may
        // come back in other dimensions, for example on a scaled screen.
        EXPECT_EQ(dot.pixelColor(dot.width() / 2, dot.height() / 2), QColor(c.color)) << c.label;
    }
}

TEST_F(InputViewsTest, AttendanceEditorReadsTheOvertime)
{
    struct Case {
        const char* typed;
        std::optional<double> saved;  // none: refused with a message on the field
    };
    // Comma and point both act as decimal mark, so "1.125" is a little over one hour and not 1125.
    // Outer spaces are dropped and a blank field means 0. Negative numbers, words and a second
    // comma are refused.
    const Case cases[] = {
        {"2,5", 2.5},     {"2.5", 2.5},          {"  3 ", 3.0},        {"", 0.0},
        {"   ", 0.0},     {"abc", std::nullopt}, {"-1", std::nullopt}, {"1,5,5", std::nullopt},
        {"1.125", 1.125},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh editor, so no status, message or result carries over. Saving
        // stays disabled until a chip is picked; chip 1 is yarimGun, the status expected in the
        // result.
        AttendanceCellEditor editor(QStringLiteral("Ali"), QDate(2026, 1, 2), std::nullopt);
        editor.show();
        auto* save = editor.findChild<QPushButton*>(QStringLiteral("saveButton"));
        EXPECT_FALSE(save->isEnabled());
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("statusChip_1")),
                          Qt::LeftButton);
        ASSERT_TRUE(save->isEnabled()) << c.typed;
        auto* field = editor.findChild<QLineEdit*>(QStringLiteral("overtimeField"));
        // setText is not held back by a validator as typed keys can be, so even "abc" reaches the
        // check made on saving.
        field->setText(QString::fromUtf8(c.typed));
        QTest::mouseClick(save, Qt::LeftButton);
        if (c.saved) {
            ASSERT_TRUE(editor.result().has_value()) << c.typed;
            EXPECT_EQ(editor.result()->status, AttendanceStatus::yarimGun);
            EXPECT_DOUBLE_EQ(editor.result()->overtime, *c.saved) << c.typed;
            EXPECT_FALSE(editor.result()->clear);
        } else {
            // A refusal leaves the editor open with no result, so the user can correct the hours.
            EXPECT_FALSE(editor.result().has_value()) << c.typed;
            auto* error = editor.findChild<QLabel*>(QStringLiteral("overtimeError"));
            EXPECT_TRUE(error->isVisible()) << c.typed;
            EXPECT_FALSE(error->text().isEmpty());
            EXPECT_TRUE(editor.isVisible());
        }
    }
}

TEST_F(InputViewsTest, AttendanceEditorSavesTheShownOvertimeUnchanged)
{
    // The field writes an entry's hours with a decimal point; saving without a change must give
    // the same hours back, also where the digits look like a thousands group.
    for (const double hours : {1.5, 2.0, 1.125, 12.375, 0.25}) {
        AttendanceCellEditor editor(QStringLiteral("Ali"), QDate(2026, 1, 2),
                                    day(AttendanceStatus::tamGun, hours));
        editor.show();
        // No chip is clicked, since the entry already selects a status and enables saving. The
        // hours travel from number to text and back, so 12.375 survives only if all three decimals
        // are shown.
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("saveButton")),
                          Qt::LeftButton);
        ASSERT_TRUE(editor.result().has_value()) << hours;
        EXPECT_DOUBLE_EQ(editor.result()->overtime, hours);
    }
}

TEST_F(InputViewsTest, AttendanceEditorClearAndChipChoice)
{
    AttendanceCellEditor editor(QStringLiteral("Ali"), QDate(2026, 1, 2),
                                day(AttendanceStatus::tamGun, 4));
    editor.show();
    auto* chip = editor.findChild<QPushButton*>(QStringLiteral("statusChip_4"));
    // Moves the choice from the entry's tamGun to raporlu, which is chip 4.
    QTest::mouseClick(chip, Qt::LeftButton);
    QTest::mouseClick(chip, Qt::LeftButton);  // tapping the selected chip keeps it
    EXPECT_EQ(editor.selectedStatus(), AttendanceStatus::raporlu);
    EXPECT_TRUE(chip->isChecked());
    QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("clearButton")),
                      Qt::LeftButton);
    // Clearing is a confirmed result of its own: it has a value with clear set, carries no status,
    // and drops the entry's 4 hours to 0. A dismissed editor has no value at all, so a caller can
    // tell the two apart.
    ASSERT_TRUE(editor.result().has_value());
    EXPECT_TRUE(editor.result()->clear);
    EXPECT_FALSE(editor.result()->status.has_value());
    EXPECT_EQ(editor.result()->overtime, 0.0);
    EXPECT_EQ(*editor.result(), AttendanceCellResult::cleared());

    AttendanceCellEditor dismissed(QStringLiteral("Ali"), QDate(2026, 1, 2), std::nullopt);
    dismissed.show();
    QTest::keyClick(&dismissed, Qt::Key_Escape);
    EXPECT_FALSE(dismissed.result().has_value());
}

TEST_F(InputViewsTest, MultiPickerWorksOnACopyAndKeepsUnknownIds)
{
    Employee unsaved(QStringLiteral("Kaydedilmemiş"), QStringLiteral("calisan"));
    const QList<Employee> people = {person(1, "Ayşe Yılmaz"), unsaved, person(2, "Mehmet Öz"),
                                    person(3, "Zeynep Kaya")};
    // Nobody in the list has id 99, yet it is part of the selection and is counted, which is why
    // the button starts at 2.
    const QSet<qint64> given = {2, 99};
    EmployeeMultiPicker picker(people, given);
    picker.show();
    auto* confirm = picker.findChild<QPushButton*>(QStringLiteral("confirmButton"));
    EXPECT_EQ(confirm->text(), QStringLiteral("Tamam (2 kişi)"));
    auto* list = picker.findChild<RecordTableView*>(QStringLiteral("employeeList"));
    ASSERT_TRUE(list);
    QAbstractItemModel* rows = list->model();
    ASSERT_EQ(rows->rowCount(), 3);  // a person without an id is not listed
    // Finds a row by its id, so the test does not depend on how the list is sorted. An id without
    // a row gives an invalid index.
    const auto row = [&](qint64 id) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            if (rows->index(r, 0).data(RecordTableModelBase::IdRole).toLongLong() == id) {
                return rows->index(r, 0);
            }
        }
        return QModelIndex();
    };
    EXPECT_EQ(row(3).data().toString(), QStringLiteral("Zeynep Kaya"));
    EXPECT_EQ(row(2).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(row(1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // A click anywhere on a row ticks it, the space bar too.
    for (qint64 id : {1, 2}) {
        // Clicks go to the viewport because visualRect is in viewport coordinates. Ticking 1 and
        // unticking 2 turns {2, 99} into {1, 99}, so the count is still 2 afterwards.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row(id)).center());
    }
    EXPECT_EQ(confirm->text(), QStringLiteral("Tamam (2 kişi)"));
    // The space bar acts on the current row, so that is set first. Ticking 3 makes the selection
    // {1, 3, 99}.
    list->setCurrentIndex(row(3));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(row(1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(row(2).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(confirm->text(), QStringLiteral("Tamam (3 kişi)"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(picker.result().has_value());
    // Id 99 comes back although no row ever showed it; confirming must not drop selected ids that
    // the list does not know.
    EXPECT_EQ(*picker.result(), (QSet<qint64>{1, 3, 99}));
    EXPECT_EQ(given, (QSet<qint64>{2, 99}));

    // With no people a hint replaces the list, and list() is null, so code using it has to check
    // first.
    EmployeeMultiPicker empty({}, {});
    EXPECT_EQ(empty.findChild<QLabel*>(QStringLiteral("pickerEmpty"))->text(),
              QStringLiteral("Önce Kişiler sekmesinden çalışan ekle."));
    EXPECT_EQ(empty.findChild<QPushButton*>(QStringLiteral("confirmButton"))->text(),
              QStringLiteral("Tamam (0 kişi)"));
    EXPECT_EQ(empty.list(), nullptr);
    empty.show();
    QTest::keyClick(&empty, Qt::Key_Escape);
    EXPECT_FALSE(empty.result().has_value());

    // Escape gives no result even though ids were preselected, which differs from confirming an
    // empty selection.
    EmployeeMultiPicker dismissed(people, given);
    dismissed.show();
    QTest::keyClick(&dismissed, Qt::Key_Escape);
    EXPECT_FALSE(dismissed.result().has_value());
}

TEST_F(InputViewsTest, SignaturePadExportsWhatWasDrawn)
{
    SignaturePad pad;
    // The export takes its size from the widget, so this sets the 300 by 150 expected below.
    pad.resize(300, 150);
    pad.show();
    EXPECT_FALSE(pad.exportPng().has_value());

    QTest::mousePress(&pad, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(&pad, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(pad.strokes().size(), 1);
    EXPECT_EQ(pad.strokes()[0].size(), 1);
    const std::optional<QByteArray> dot = pad.exportPng();
    ASSERT_TRUE(dot.has_value());  // a one-point stroke counts but draws nothing
    const QImage blank = QImage::fromData(*dot, "PNG");
    EXPECT_EQ(blank.size(), QSize(300, 150));
    EXPECT_FALSE(hasDarkPixel(blank));

    // The moves are built by hand so that they carry the left button as held down. The line climbs
    // from (30, 100): x = 40 gives y = 96 and x = 260 gives y = 74, the point where the button is
    // released.
    QTest::mousePress(&pad, Qt::LeftButton, {}, QPoint(30, 100));
    for (int x = 40; x <= 260; x += 20) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 100 - x / 10),
                         pad.mapToGlobal(QPointF(x, 100 - x / 10)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&pad, &move);
    }
    QTest::mouseRelease(&pad, Qt::LeftButton, {}, QPoint(260, 74));
    const std::optional<QByteArray> png = pad.exportPng();
    ASSERT_TRUE(png.has_value());
    // A PNG file starts with byte 0x89 followed by the letters PNG. The hex escape ends before P,
    // which is not a hex digit.
    EXPECT_TRUE(png->startsWith("\x89PNG"));
    const QImage signed_ = QImage::fromData(*png, "PNG");
    EXPECT_TRUE(hasDarkPixel(signed_));
    // This corner lies away from both strokes, so it shows the background. qGray ignores alpha,
    // and a transparent black background would give 0 here instead of 255.
    EXPECT_EQ(qGray(signed_.pixel(5, 5)), 255);

    pad.hide();
    EXPECT_FALSE(pad.exportPng().has_value());
    // Shown again before clearing, so that the final empty export is due to clear() and not to the
    // pad being hidden.
    pad.show();
    pad.clear();
    EXPECT_FALSE(pad.exportPng().has_value());
}

TEST_F(InputViewsTest, QrCodeDecodesToItsText)
{
    // Decoding needs the zbarimg program; where it is not on the path, the test is skipped instead
    // of failing.
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty()) {
        GTEST_SKIP() << "zbarimg is not installed";
    }
    // The directory is deleted with its contents at the end of the test. Each text overwrites the
    // same qr.png, which works because decoding finishes before the next round.
    QTemporaryDir dir;
    // The last text has 316 characters and needs a far denser code than the short ones, while the
    // image must keep its 220 by 220 size and still be readable.
    const QString texts[] = {
        QStringLiteral("orvo:zimmet:12"),
        QStringLiteral("orvo:malzeme:4711"),
        QStringLiteral("orvo:arac:3"),
        QString(300, QLatin1Char('x')) + QStringLiteral("-SRV-2026-000042"),
    };
    for (const QString& text : texts) {
        QrCodeView view(text);
        EXPECT_GT(view.moduleCount(), 0);
        const QImage image = view.toImage();
        EXPECT_EQ(image.size(), QSize(220, 220));
        EXPECT_EQ(qGray(image.pixel(5, 5)), 255);  // the quiet margin
        const QString path = dir.filePath(QStringLiteral("qr.png"));
        ASSERT_TRUE(image.save(path));
        QProcess process;
        // --raw prints the bare text without the code type in front, and -q leaves out the
        // statistics. The output ends in a newline, hence trimmed() below.
        process.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), path});
        // Gives up after 20 seconds; the call also returns false if the program could not start.
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), text);
    }
    // Lower-case letters need byte mode, where version 1, the smallest QR code, holds up to 17
    // bytes at the lowest error correction. These 11 fit.
    EXPECT_EQ(QrCodeView(QStringLiteral("orvo:arac:3")).version(), 1);
}

TEST_F(InputViewsTest, QrDialogShowsTheCodeTheHintAndCloses)
{
    QrCodeDialog dialog(QStringLiteral("orvo:arac:7"), QStringLiteral("34 ABC 123"));
    dialog.show();
    EXPECT_EQ(dialog.codeView()->data(), QStringLiteral("orvo:arac:7"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("qrTitle"))->text(),
              QStringLiteral("34 ABC 123"));
    // Only the beginning of the hint is compared, so the rest of its wording may change freely.
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("qrHint"))
                    ->text()
                    .startsWith(QStringLiteral("Bu kodu yazdırıp kayda yapıştırabilir")));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("qrCloseButton")),
                      Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}
