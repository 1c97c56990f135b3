/*
 * Checks how a PDF reaches a printer, with RecordingPrinting standing in for the host's printing
 * channel. The fixture registers that channel, so PrintService::directPrint() gets its printer
 * list, its picker answer and its print result from fields the test has set. With a printer list,
 * the choice is made in a dialog that a ModalDriver operates; with an empty one, it comes from the
 * channel's pickPrinter. The tests then look at the recorded jobs and calls, or at the error
 * thrown.
 */
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "services/native_channel.h"
#include "services/platform_error.h"
#include "services/ui/print_service.h"
#include "support/modal_driver.h"
#include "support/one_channel_registry.h"
#include "support/pdf_fixture.h"

namespace {

// The machine's printers are outside the test: this channel lists a fixed set and keeps
// the jobs it is given, answering like the host's printing channel.
class RecordingPrinting : public OrvantaNativeChannel {
public:
    // Answer to listPrinters. Left empty, it sends directPrint() to the platform picker instead of
    // the list dialog.
    QVariantList printers;
    // Answer to pickPrinter. A default QVariant is invalid and plays the part of a cancelled
    // picker.
    QVariant pickerAnswer;
    bool failPrint = false;
    // Holds the arguments of successful printPdf calls only, while calls keeps the name of each
    // invoked method, failed ones included.
    QList<QVariantMap> jobs;
    QStringList calls;

    QString name() const override { return QString::fromLatin1(OrvantaChannels::kPrinting); }
    void setListener(OrvantaChannelListener) override {}
    OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) override
    {
        calls.append(method);
        if (method == QStringLiteral("listPrinters")) {
            return OrvantaChannelReply::success(printers);
        }
        if (method == QStringLiteral("pickPrinter")) {
            return OrvantaChannelReply::success(pickerAnswer);
        }
        if (method == QStringLiteral("printPdf")) {
            // Returns before the job is stored, so a failed print leaves jobs empty.
            if (failPrint) {
                return OrvantaChannelReply::failure(QStringLiteral("printer_not_found"),
                                                    QStringLiteral("Yazıcı bulunamadı: X"));
            }
            jobs.append(arguments);
            return OrvantaChannelReply::success(true);
        }
        // A method this channel does not know is answered as a failure with the method's name as
        // message, so an unexpected call does not pass for a success.
        return OrvantaChannelReply::failure(QString::fromLatin1(OrvantaChannels::kNotImplemented),
                                            method);
    }
};

// Builds one entry of the listPrinters answer. The name is decoded as UTF-8; description and
// location stay empty.
QVariantMap printer(const char* name, bool isDefault)
{
    return {{QStringLiteral("name"), QString::fromUtf8(name)},
            {QStringLiteral("description"), QString()},
            {QStringLiteral("location"), QString()},
            {QStringLiteral("isDefault"), isDefault}};
}

class PrintServiceTest : public ::testing::Test {
protected:
    void SetUp() override { NativeChannel::setRegistry(&m_registry); }
    // The registry is set through a static call and outlives the fixture, so the pointer is taken
    // back before m_registry is destroyed.
    void TearDown() override { NativeChannel::setRegistry(nullptr); }

    // Declared before m_registry, which is given its address, and so also destroyed after it.
    RecordingPrinting m_printing;
    OneChannelRegistry m_registry{&m_printing};
    QWidget m_screen;
};

}  // namespace

TEST_F(PrintServiceTest, PrintsTheBytesUnchangedOnTheChosenPrinter)
{
    // Given in an order that is neither the expected one nor alphabetical, so the dialog has to
    // sort: Muhasebe, Ofis Lazer, Depo must become Ofis Lazer, Depo, Muhasebe.
    m_printing.printers = {printer("Muhasebe", false), printer("Ofis Lazer", true),
                           printer("Depo", false)};
    const QByteArray pdf = makeTestPdf({QPageSize(QPageSize::A4)});
    QStringList listed;
    ModalDriver driver([&listed](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("printerList"));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) {
            // The printer's name is taken from the item's user data, not from the text shown in
            // the row.
            listed.append(list->item(i)->data(Qt::UserRole).toString());
        }
        // Row 2 counts in the sorted list and is Muhasebe. In the channel's order it would be
        // Depo, so the job's printer also shows that the row was mapped back correctly.
        list->setCurrentRow(2);
        dialog->findChild<QPushButton*>(QStringLiteral("printButton"))->click();
    });
    EXPECT_TRUE(PrintService::directPrint(&m_screen, pdf));
    // The default printer leads, the rest follow by name.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Ofis Lazer"), QStringLiteral("Depo"),
                                   QStringLiteral("Muhasebe")}));
    ASSERT_EQ(m_printing.jobs.size(), 1);
    const QVariantMap& job = m_printing.jobs.constFirst();
    EXPECT_EQ(job.value(QStringLiteral("printer")).toString(), QStringLiteral("Muhasebe"));
    EXPECT_EQ(job.value(QStringLiteral("bytes")).toByteArray(), pdf);
    EXPECT_EQ(job.value(QStringLiteral("name")).toString(), QStringLiteral("Orvanta"));
    // Compared as a QVariant, because toBool() would give false for a missing key as well.
    EXPECT_EQ(job.value(QStringLiteral("usePrinterSettings")), QVariant(false));
}

// Goes through both ways of choosing. A non-empty list opens the dialog, which the driver rejects;
// an empty one leads to pickPrinter, whose answer is still the invalid default.
TEST_F(PrintServiceTest, NoChosenPrinterPrintsNothing)
{
    const QByteArray pdf = makeTestPdf({QPageSize(QPageSize::A4)});
    struct Case {
        const char* label;
        QVariantList printers;
    };
    const QList<Case> cases = {
        {"list dialog cancelled", {printer("Ofis Lazer", true)}},
        {"platform picker cancelled", {}},
    };
    for (const Case& c : cases) {
        m_printing.printers = c.printers;
        // Only calls is cleared for each case. No case may add a job, so jobs has to stay empty
        // through the whole loop.
        m_printing.calls.clear();
        ModalDriver driver([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        EXPECT_FALSE(PrintService::directPrint(&m_screen, pdf)) << c.label;
        EXPECT_TRUE(m_printing.jobs.isEmpty()) << c.label;
        EXPECT_FALSE(m_printing.calls.contains(QStringLiteral("printPdf"))) << c.label;
    }
    // calls was cleared at the start of the last case, so this speaks for the empty list alone.
    EXPECT_TRUE(m_printing.calls.contains(QStringLiteral("pickPrinter")));
}

TEST_F(PrintServiceTest, WithoutAListThePlatformPickerChooses)
{
    // The printer list stays empty here, so the name in this answer is the only one the job can
    // take.
    m_printing.pickerAnswer = QVariantMap{{QStringLiteral("name"), QStringLiteral("Ağ Yazıcısı")},
                                          {QStringLiteral("outputFileName"), QString()}};
    const QByteArray pdf = makeTestPdf({QPageSize(QPageSize::A4)});
    EXPECT_TRUE(PrintService::directPrint(&m_screen, pdf));
    ASSERT_EQ(m_printing.jobs.size(), 1);
    EXPECT_EQ(m_printing.jobs.constFirst().value(QStringLiteral("printer")).toString(),
              QStringLiteral("Ağ Yazıcısı"));
}

TEST_F(PrintServiceTest, APrinterFailureReachesTheCaller)
{
    m_printing.pickerAnswer = QVariantMap{{QStringLiteral("name"), QStringLiteral("X")}};
    // The picker still names a printer, so the run gets as far as printPdf and fails there.
    m_printing.failPrint = true;
    try {
        PrintService::directPrint(&m_screen, makeTestPdf({QPageSize(QPageSize::A4)}));
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test through gtest.
        ADD_FAILURE() << "the failure must reach the caller";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.code(), QStringLiteral("printer_not_found"));
        EXPECT_EQ(error.message(), QStringLiteral("Yazıcı bulunamadı: X"));
    }
}
