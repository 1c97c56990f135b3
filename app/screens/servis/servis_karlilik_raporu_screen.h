#pragma once

#include <QCoroTask>

#include "operations/service_report_operations.h"
#include "widgets/shell_page.h"

class GelirSatiriModel;
class QLabel;
class QListView;
class ReportFrame;

// "Servis Gelir Raporu": the revenue of the billed requests (labour and gross parts), their
// count and mean value, each technician's revenue with punctuality, repeat failures and mean
// duration, and each customer's revenue. Offered only on the machine that holds the data; reads
// again after committed changes to requests, parts or persons.
class ServisKarlilikRaporuScreen : public ShellPage {
    Q_OBJECT
public:
    explicit ServisKarlilikRaporuScreen(QWidget* parent = nullptr);

    bool isLoading() const;

    GelirSatiriModel* technicianRows() const { return m_technicians; }
    GelirSatiriModel* customerRows() const { return m_customers; }

    QCoro::Task<> load();

signals:
    void loaded();

private:
    // Whether any service was billed.
    bool show(const ServiceReportOperations::Revenue& revenue);

    ReportFrame* m_frame;
    QLabel* m_total;
    QLabel* m_iscilik;
    QLabel* m_parca;
    QLabel* m_sayi;
    QLabel* m_ortalama;
    QLabel* m_technicianHeading;
    QListView* m_technicianList;
    QListView* m_customerList;
    GelirSatiriModel* m_technicians;
    GelirSatiriModel* m_customers;
};
