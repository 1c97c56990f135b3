#pragma once

#include <QList>
#include <QStringList>

#include <functional>

#include "services/sidebar_group.h"
#include "widgets/barrier_dialog.h"

class CommandPaletteModel;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

// Ctrl+K's jump list over the wide layout: typing filters the destinations (and offers the
// matching help topics), the arrow keys move the selection, Enter chooses, Esc closes. The
// favourites belong to the caller; the palette keeps a copy for its stars.
class CommandPalette : public BarrierDialog {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 520;
    static constexpr int kMaxHeight = 420;

    using NavigateHandler = std::function<void(const SidebarDestination&)>;
    using FavoriteHandler = std::function<void(const QString& id)>;

    CommandPalette(const QList<SidebarGroup>& groups, const QStringList& favorites,
                   NavigateHandler onNavigate, FavoriteHandler onToggleFavorite, QWidget* context);

    // Opens a palette over the window of `context`; it deletes itself when closed.
    static CommandPalette* showOver(QWidget* context, const QList<SidebarGroup>& groups,
                                    const QStringList& favorites, NavigateHandler onNavigate,
                                    FavoriteHandler onToggleFavorite);

    CommandPaletteModel* model() const { return m_model; }
    int selectedRow() const;

protected:
    QRect cardRect(const QSize& area) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void filter(const QString& text);
    void select(int row);
    void choose(int row);

    CommandPaletteModel* m_model;
    QLineEdit* m_query;
    QListView* m_list;
    QLabel* m_empty;
    QStackedWidget* m_body;
    QWidget* m_context;
    NavigateHandler m_onNavigate;
    FavoriteHandler m_onToggleFavorite;
};
