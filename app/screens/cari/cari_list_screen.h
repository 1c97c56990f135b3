#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <QCoroTask>

#include "models/employee.h"
#include "widgets/shell_page.h"

class AppState;
class CariListModel;
class CariListProxy;
class CariQuickView;
class ListScreenFrame;
class QuickViewSplit;

// "Cari Hesaplar": every customer and supplier with the balance of its account on this
// machine, filtered by role and by open balance and sorted three ways. A tap opens the account
// (in a wide window the side panel first); the actions open the aging report, export the shown
// rows as CSV and import accounts from files. The balances are read again after an account
// page or an import, and whenever movements change.
class CariListScreen : public ShellPage {
    Q_OBJECT
public:
    // From this width on, the actions show their names beside their icons.
    static constexpr int kLabelledActionsFrom = 1000;

    explicit CariListScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const;
    CariListModel* model() const { return m_model; }
    CariListProxy* proxy() const { return m_proxy; }
    CariQuickView* quickView() const { return m_quickView; }
    std::optional<qint64> selectedId() const;
    bool isWide() const;

    QCoro::Task<> load();
    // "tumu", "musteri" or "tedarikci".
    void chooseRole(const QString& role);
    void setOpenOnly(bool openOnly);
    void chooseSort(int index);
    // The row's tap: the side panel in a wide window, else the account page.
    void tapPerson(const Employee& person);
    void openAccount(const Employee& person);
    void clearSelection();
    void openAging();
    void openImport();
    // The export's rows: the persons shown, in the shown order.
    QList<QStringList> csvRows() const;
    // Writes the rows and keeps the file where the user chooses; its path, or empty when
    // cancelled or when the write failed.
    QCoro::Task<QString> exportCsv();

private:
    void takePersons();
    // Persons that could not be read are no empty list: the reason takes its place.
    void showPersonsFailure();
    // The persons read anew, then the balances.
    QCoro::Task<> readPersonsAgain();

    AppState& m_state;
    CariListModel* m_model;
    CariListProxy* m_proxy;
    ListScreenFrame* m_frame;
    QuickViewSplit* m_split;
    CariQuickView* m_quickView;
};
