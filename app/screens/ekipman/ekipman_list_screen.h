#pragma once

#include <QHash>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "engine/equipment_marks.h"
#include "models/ekipman.h"
#include "widgets/list_screen_frame.h"
#include "widgets/shell_page.h"

// "Ekipmanlar": the devices installed at or sold to customers, from this machine's database on
// every machine, each card marked when its warranty is over or its maintenance due. A tap opens
// the editor; the list reads again after every committed change to equipment, persons or
// requests.
class EkipmanListScreen : public ShellPage {
    Q_OBJECT
public:
    explicit EkipmanListScreen(QWidget* parent = nullptr);

    bool isLoading() const { return m_frame->isLoading(); }
    RecordTableModel<Ekipman>* model() const { return m_model; }
    // The icon at the card's end: "build_circle" when maintenance is due, else "warning_amber"
    // once the warranty is over, else none.
    static QString markIcon(const EquipmentMark& mark);
    // The mark read with the list; none for an unknown id.
    std::optional<EquipmentMark> markOf(qint64 id) const;
    QString subtitleOf(const Ekipman& ekipman) const;

    QCoro::Task<> load();
    void openEditor(std::optional<Ekipman> ekipman);

signals:
    void loaded();

private:
    RecordTableModel<Ekipman>* m_model;
    ListScreenFrame* m_frame;
    QHash<qint64, QString> m_names;
    QHash<qint64, EquipmentMark> m_marks;
};
