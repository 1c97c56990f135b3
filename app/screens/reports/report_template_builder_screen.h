#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "models/report_template.h"

class FloatingActionButton;
class PageTitleBar;
class QLabel;
class QMenu;
class QPushButton;
class LoadingStack;
class ReportTemplateEditor;
class TemplateCardModel;
class TemplateCardView;

// "Rapor Şablonları": the saved column layouts of the cash report. The user picks one for the
// next report, or keeps, edits and deletes them; the editor opens on the same page. The page
// closes itself and says what was chosen through `finished`: a template's columns, or none
// for "Varsayılan" and for leaving, when the report takes its default columns.
class ReportTemplateBuilderScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReportTemplateBuilderScreen(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isEditing() const { return m_editing; }
    // What the page closed with; none also while it is open.
    const std::optional<QList<TemplateColumn>>& result() const { return m_result; }

    TemplateCardModel* cardModel() const { return m_cards; }
    TemplateCardView* cardView() const { return m_cardView; }
    ReportTemplateEditor* editor() const { return m_editor; }
    // The menu of a card while it is open.
    QMenu* openMenu() const { return m_menu; }

    // The user's back action (the back arrow, Esc): closes the page with no result, also from
    // the editor, and stores nothing.
    void leave();

signals:
    // Sent once, as the page closes itself.
    void finished(const std::optional<QList<TemplateColumn>>& columns);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    void startNew();
    void startEdit(const ReportTemplate& reportTemplate);
    void saveTemplate();
    void deleteTemplate(const ReportTemplate& reportTemplate);
    void choose(int row);
    void showMenu(int row, const QPoint& globalPos);
    void showList();
    void finish(const std::optional<QList<TemplateColumn>>& columns);
    void setBusy(bool busy);

    PageTitleBar* m_bar;
    QPushButton* m_save;
    LoadingStack* m_body;
    QLabel* m_loadError;
    TemplateCardModel* m_cards;
    TemplateCardView* m_cardView;
    ReportTemplateEditor* m_editor;
    FloatingActionButton* m_newButton;
    QPointer<QMenu> m_menu;

    std::optional<QList<TemplateColumn>> m_result;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_editing = false;
    bool m_busy = false;
    bool m_finished = false;
};
