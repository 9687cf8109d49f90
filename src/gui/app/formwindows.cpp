#include "app/formwindows.h"

#include "base/form.h"
#include "driving/fahrreglerform.h"
#include "driving/fahrreglerwindow.h"
#include "driving/zuegeform.h"
#include "driving/zuegewindow.h"
#include "extras/gwverteilungform.h"
#include "extras/gwverteilungwindow.h"
#include "extras/soundform.h"
#include "extras/soundwindow.h"
#include "occupancy/handgleisbelform.h"
#include "occupancy/occupancyeditorwindow.h"
#include "occupancy/standardgleisbelform.h"
#include "routes/aufloesezeitform.h"
#include "routes/defautoauflform.h"
#include "routes/drehscheibeform.h"
#include "routes/drehscheibewindow.h"
#include "routes/modellzeitwindow.h"
#include "routes/modeltime.h"
#include "routes/releasetimewindow.h"
#include "routes/strbildenform.h"
#include "routes/strbildenwindow.h"
#include "routes/straufloesenform.h"
#include "routes/straufloesenwindow.h"
#include "routes/zeiterfasswindow.h"
#include "routes/zugauswahlform.h"
#include "switching/einzelschaltungform.h"
#include "switching/einzelschaltungwindow.h"
#include "switching/inoutbearbform.h"
#include "switching/inoutbearbwindow.h"
#include "trains/lokdatenform.h"
#include "trains/lokdatenwindow.h"
#include "trains/zugdefinitionform.h"
#include "trains/zugdefinitionwindow.h"

namespace korvat {

QWidget* createFormWindow(Form& form) {
    const QString& name = form.windowName();
    if (name == InoutBearbForm::kWindowName)
        return new InoutBearbWindow(form);
    if (name == EinzelschaltungForm::kWindowName)
        return new EinzelschaltungWindow(form);
    if (name == LokdatenForm::kWindowName)
        return new LokdatenWindow(form);
    if (name == ZugdefinitionForm::kWindowName)
        return new ZugdefinitionWindow(form);
    if (name == ModellzeitForm::kWindowName)
        return new ModellzeitWindow(form);
    if (name == ZeiterfassForm::kWindowName)
        return new ZeiterfassWindow(form);
    if (name == StandardgleisbelForm::kWindowName || name == HandGleisbelForm::kWindowName)
        return new OccupancyEditorWindow(form);
    if (name == DrehscheibeForm::kWindowName)
        return new DrehscheibeWindow(form);
    // The contacts are filed as the turntable tracks are, in a window of the same shape.
    if (name == DefAutoauflForm::kWindowName)
        return new DrehscheibeWindow(form);
    if (name == AuflösezeitForm::kWindowName)
        return new ReleaseTimeWindow(form);
    if (name == StrBildenForm::kWindowName)
        return new StrBildenWindow(form);
    if (name == ZugauswahlForm::kWindowName)
        return new ZugauswahlWindow(form);
    if (name == FahrreglerForm::kWindowName)
        return new FahrreglerWindow(form);
    if (name == ZuegeForm::kWindowName)
        return new ZuegeWindow(form);
    if (name == StrAuflösenForm::kWindowName)
        return new StrAuflösenWindow(form);
    if (name == SoundForm::kWindowName)
        return new SoundWindow(form);
    if (name == GWVerteilungForm::kWindowName)
        return new GWVerteilungWindow(form);
    return FormWindow::createGeneric(form);
}

}  // namespace korvat
