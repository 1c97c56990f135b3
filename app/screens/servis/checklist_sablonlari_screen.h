#pragma once

#include <QList>

#include <QCoroTask>

#include "models/servis_checklist_sablonu.h"
#include "widgets/shell_page.h"

class CardListModel;
class CardListView;
class ListRead;
class CardListStack;

// "Servis Şablonları": the checklist templates that the request editor offers, each a card
// with its items, minutes and price; added, changed and deleted on this machine's database.
class ChecklistSablonlariScreen : public ShellPage {
    Q_OBJECT
public:
    explicit ChecklistSablonlariScreen(QWidget* parent = nullptr);

    bool isLoading() const;
    const QList<ServisChecklistSablonu>& templates() const { return m_templates; }
    CardListView* list() const { return m_list; }

    QCoro::Task<> load();
    QCoro::Task<> edit(std::optional<ServisChecklistSablonu> sablon);
    QCoro::Task<> remove(ServisChecklistSablonu sablon);

    // "item · item  ·  ~45 dk  ·  ₺249,90", the empty parts left out.
    static QString subtitleOf(const ServisChecklistSablonu& sablon);

private:
    const ServisChecklistSablonu* byKey(const QString& key) const;

    QList<ServisChecklistSablonu> m_templates;
    ListRead* m_read;
    CardListStack* m_body;
    CardListModel* m_model;
    CardListView* m_list;
};
