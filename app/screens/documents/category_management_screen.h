#pragma once

#include <QList>
#include <QPointer>

#include <optional>

#include <QCoroTask>

#include "engine/doc_category.h"
#include "widgets/shell_page.h"

class CardListModel;
class CardListView;
class CategoryEditor;
class FloatingActionButton;
class QLabel;

// "Belge Türleri": the catalogue by which imported documents are recognised, one card per
// type with its validity, tracking and keyword count; "Düzenle" and "Sil" in each card's menu
// and "Tür Ekle" below. Types are kept in this machine's preferences.
class CategoryManagementScreen : public ShellPage {
    Q_OBJECT
public:
    explicit CategoryManagementScreen(QWidget* parent = nullptr);

    // "24 ay geçerli  ·  takip ediliyor  ·  3 anahtar kelime".
    static QString subtitleOf(const DocCategory& type);

    CardListView* list() const { return m_list; }
    CardListModel* model() const { return m_model; }
    FloatingActionButton* addButton() const { return m_add; }
    // The editor while it is open.
    CategoryEditor* editor() const;

    // Opens the editor for the type, or for a new one.
    void edit(std::optional<DocCategory> type);
    QCoro::Task<> remove(DocCategory type);
    // Reads the catalogue again.
    void refresh();

private:
    void openMenu(const QModelIndex& index, const QPoint& globalPos);
    const DocCategory* byKey(const QString& key) const;

    QList<DocCategory> m_types;
    CardListModel* m_model;
    CardListView* m_list;
    FloatingActionButton* m_add;
    QPointer<CategoryEditor> m_editor;
};
