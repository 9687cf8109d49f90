#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "app/layoutguard.h"
#include "app/menuitems.h"
#include "app/program.h"
#include "compiler/exclusioncommand.h"
#include "compiler/fahrstrlistewindow.h"
#include "compiler/inoutlistewindow.h"

namespace korvat {

void FrmMain::wireSubsystems() {
    using namespace items;
    Program& p = m_program;

    setCommand(mnuViewFahrstraßen, [this, &p] {
        openLoadedWindow(mnuViewFahrstraßen, placements::FahrstrListe,
                         [&p] { return new FahrstrListeWindow(p.state, p.db, p.prompts); });
    });
    setCommand(mnuViewINOUTBelegung, [this, &p] {
        openLoadedWindow(mnuViewINOUTBelegung, placements::IN_OUT_Liste,
                         [&p] { return new InOutListeWindow(p.state, p.db, p.prompts); });
    });
    setCommand(mnuExtrasAusschlüsse,
               [&p] { runExclusionCommand(p.state, p.db, p.lists, p.prompts); });
}

void FrmMain::openLoadedWindow(const QString& item, const TwipRect& place,
                               const std::function<QWidget*()>& make) {
    if (const GuardedCommand* guarded = guardedCommand(item)) {
        if (!checkLayoutGuard(m_program.state, m_program.prompts, guarded->name, guarded->guard)) {
            closeChildWindow(item);
            return;
        }
    }
    closeChildWindow(item);
    QWidget* widget = make();
    // A window whose load refused (it told the user why) is never shown.
    if (auto* listWindow = qobject_cast<TableListWindow*>(widget);
        listWindow && !listWindow->isLoaded()) {
        delete widget;
        return;
    }
    QMdiSubWindow* frame = addChildWindow(widget, place);
    frame->setAttribute(Qt::WA_DeleteOnClose, true);
    m_itemWindows.insert(item, frame);
    frame->show();
    m_mdiArea->setActiveSubWindow(frame);
}

void FrmMain::closeChildWindow(const QString& item) {
    if (QPointer<QMdiSubWindow> frame = m_itemWindows.take(item)) {
        frame->setAttribute(Qt::WA_DeleteOnClose, true);
        frame->close();
    }
}

}  // namespace korvat
