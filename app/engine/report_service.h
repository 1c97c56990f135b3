#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "engine/compliance_row.h"
#include "engine/pdf/pdf_block.h"
#include "engine/pdf/pdf_table.h"
#include "engine/report_letterhead.h"
#include "models/advance.h"
#include "models/attendance_summary.h"
#include "models/cari_hareket.h"
#include "models/cash_entry.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/servis_parca_kullanimi.h"
#include "models/servis_talebi.h"
#include "models/site_report.h"
#include "models/stok_malzeme.h"
#include "models/fatura.h"
#include "models/teklif.h"
#include "models/teklif_kalemi.h"
#include "models/template_column.h"

// The PDF documents of the program, as bytes: it names, saves and prints nothing. This part
// holds the frame every document shares: fonts, A4 page, the firm's letterhead, page header
// and footer, the closing line, and the pieces the documents are made of.
class ReportService {
public:
    static constexpr double kMargin = 28;
    static constexpr double kPayslipMargin = 32;

    // The documents; each gives the bytes of the finished PDF and throws AppError when fonts,
    // the logo or the layout fail. The layouts live in engine/reports/. Each takes the
    // letterhead from the caller and reads neither the preferences nor the clock, so that it
    // may run off the UI thread.
    //
    // From the persons' rows already rated (one per person, in their order).
    static QByteArray buildComplianceReport(const ReportLetterhead& letterhead,
                                            const QList<ComplianceRow>& rows);
    // Without columns the six default cash-report columns print.
    static QByteArray buildCashReport(
        const ReportLetterhead& letterhead, const QString& bookName,
        const QList<CashEntry>& entries,
        const std::optional<QList<TemplateColumn>>& columns = std::nullopt);
    static QByteArray buildCariStatement(const ReportLetterhead& letterhead, const Employee& person,
                                         const QList<CariHareket>& movements);
    static QByteArray buildTeklif(const ReportLetterhead& letterhead,
                                  const QList<TeklifKalemi>& lines, const QString& customer,
                                  const Teklif& quote);
    static QByteArray buildFatura(const ReportLetterhead& letterhead, const Fatura& invoice,
                                  const QString& customer, const QString& project,
                                  double collected);
    // `photoFiles` are local copies of the report's photos in its order (on a client fetched
    // through the download cache); unreadable ones are left out.
    static QByteArray buildSiteReport(const ReportLetterhead& letterhead, const SiteReport& report,
                                      const QStringList& photoFiles);
    // `device` and the names are resolved by the caller; `photoFiles` and `signatureFile` are
    // local copies of the request's photos and signature, as for the site report.
    static QByteArray buildServisFormu(const ReportLetterhead& letterhead, const QString& device,
                                       const QHash<qint64, StokMalzeme>& materials,
                                       const QString& customer,
                                       const QList<ServisParcaKullanimi>& parts,
                                       const ServisTalebi& request,
                                       const std::optional<QString>& technician,
                                       const QStringList& photoFiles, const QString& signatureFile);
    // `month` is any day of the payslip's month.
    static QByteArray buildPayslip(const ReportLetterhead& letterhead, const Employee& person,
                                   const AttendanceSummary& summary, const QList<Advance>& advances,
                                   const QDate& month);

    // How a document is framed around its body.
    struct Frame {
        // The page header's title on every page; none when empty.
        QString pageTitle;
        double pageTitleSize = 20;
        bool closingLine = false;
        // One page with the closing line (date alone) at its foot and no page numbers.
        bool singlePage = false;
        double margin = kMargin;
    };
    using BodyBuilder = std::function<QList<PdfBlockPtr>(const CompanyInfo& info)>;

    // Reads the faces and the letterhead's logo anew, puts the letterhead first and the
    // closing line (when asked) last, and serialises the document. Throws AppError.
    static QByteArray buildDocument(const Frame& frame, const ReportLetterhead& letterhead,
                                    const BodyBuilder& body);

    // The letterhead of the firm; null when it has nothing to show.
    static PdfBlockPtr companyBanner(const CompanyInfo& info);
    // "<name or Orvanta> · Sayfa n/N" at the right edge.
    static PdfBlockPtr footer(int page, int pageCount, const CompanyInfo& info);
    static QString footerText(int page, int pageCount, const QString& companyName);
    // "Orvanta ile oluşturuldu · " and the stamp.
    static PdfBlockPtr closingLine(const QString& stamp);
    static PdfBlockPtr titleRow(const QString& left, const QString& right, double leftSize = 20,
                                double rightSize = 10);
    static PdfBlockPtr pageHeader(const QString& title, const QDateTime& buildTime,
                                  double titleSize = 20);
    static PdfBlockPtr sectionTitle(const QString& text);
    static PdfBlockPtr paragraph(const QString& text);
    static PdfBlockPtr kv(const QString& label, const QString& value);
    static PdfCell cell(const QString& text, bool bold = false, const QColor& color = QColor());
    // The label at the left, the value at the right of its cell, both at 11 points.
    static PdfTableRow payRow(const QString& label, const QString& value, bool bold = false);
    // A table with the heading row on a grey 200 background; lines grey 400 unless given.
    static PdfBlockPtr table(const QList<double>& columnWidths, const QList<PdfCell>& heading,
                             const QList<QList<PdfCell>>& rows, const QColor& lineColor = QColor());
    static PdfBlockPtr summaryBox(const QString& label, int count, const QColor& color);
    static PdfBlockPtr moneyBox(const QString& label, const QString& text, const QColor& color);
    // Boxes side by side, sharing the width.
    static PdfBlockPtr boxRow(const QList<PdfBlockPtr>& boxes);
    static PdfBlockPtr totalBox(const PdfBlockPtr& content, const QColor& background);
    // The photos of the files that read as pictures, in order, each upright and read no
    // larger than a square tile of `tileSize` points prints: one at a time, so a report with
    // dozens of phone photos never holds one whole. Unreadable files are left out.
    static QList<QImage> readPhotos(const QStringList& files, double tileSize);
    static PdfBlockPtr photoTile(const QImage& photo, double size);

    // Money as "₺1.234,50" and "-₺75,00".
    static QString money(double amount);
    // "05.03.2025", "05.03.2025 14:07", "14:07", "05 Mart 2025, Çarşamba", "Mart 2025".
    static QString dateText(const QDateTime& time);
    static QString dateTimeText(const QDateTime& time);
    static QString timeText(const QDateTime& time);
    static QString dayText(const QDateTime& time);
    static QString monthText(const QDateTime& time);
};
