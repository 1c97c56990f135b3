#pragma once

#include <QDateTime>
#include <QStringList>

#include <optional>

#include "support/fake_clock.h"
#include "support/pdf_probe.h"
#include "support/test_environment.h"

// A fresh world for building documents: the clock stands at `kNow` (15.06.2025 10:30), and
// built PDFs are saved in the test's folder to be read back.
class ReportTestEnvironment : public TestEnvironment {
protected:
    static const QDateTime kNow;

    void SetUp() override;
    void TearDown() override;

    PdfProbe probe(const QByteArray& pdf, const QString& name) const;
    qint64 nowMs() const { return kNow.toMSecsSinceEpoch(); }

    // The lines of a layout text with runs of blanks made one, so a table row reads as its
    // cells in order: "Tarih Saat Tür".
    static QStringList rows(const QString& layoutText);
    // Succeeds when every expected row stands among the rows; else names the missing ones
    // and shows the text.
    static ::testing::AssertionResult hasRows(const QStringList& rows, const QStringList& expected);

private:
    std::optional<FakeClock> m_clock;
};
