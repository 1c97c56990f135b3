/*
 * Ties a registry entry to the life of a mark, from its constructor to its destructor, so the
 * registry keeps no pointer to a deleted one.
 */
#include "widgets/spotlight_target.h"

#include <QWidget>

#include "widgets/spotlight_registry.h"

SpotlightTarget::SpotlightTarget(const QString& key, QWidget* control)
    : QObject(control), m_key(key), m_control(control)
{
    setObjectName(QStringLiteral("spotlightTarget"));
    SpotlightRegistry::registerTarget(m_key, this);
}

SpotlightTarget::~SpotlightTarget()
{
    SpotlightRegistry::unregisterTarget(m_key, this);
}

SpotlightTarget* SpotlightTarget::mark(QWidget* control, const QString& key)
{
    return control ? new SpotlightTarget(key, control) : nullptr;
}

bool SpotlightTarget::isMounted() const
{
    // The pointer is tested first, as it turns null before the mark itself is deleted.
    return m_control && m_control->isVisible() && m_control->window()->isVisible();
}
