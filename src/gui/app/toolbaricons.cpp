#include "app/toolbaricons.h"

#include <QHash>

namespace korvat {

namespace {

struct IconSource {
    const char* theme;  // freedesktop name, or nullptr for the program's own picture
    const char* file;   // in the resource :/icons
};

QIcon themedIcon(const IconSource& source) {
    const QIcon own(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(source.file)));
    return source.theme ? QIcon::fromTheme(QLatin1String(source.theme), own) : own;
}

}  // namespace

QIcon toolbarIcon(const QString& key) {
    static const QHash<QString, IconSource> sources = {
        {QStringLiteral("Neu"), {"document-new", "neu"}},
        {QStringLiteral("Öffnen"), {"document-open", "oeffnen"}},
        {QStringLiteral("Speichern"), {"document-save", "speichern"}},
        {QStringLiteral("Drucken"), {"document-print", "drucken"}},
        {QStringLiteral("Editor"), {nullptr, "editor"}},
        {QStringLiteral("Beenden"), {nullptr, "beenden"}},
        {QStringLiteral("Gleisbelegung"), {nullptr, "gleisbelegung"}},
        {QStringLiteral("Standardgleisbelegung"), {nullptr, "standardgleisbelegung"}},
        {QStringLiteral("Zugdefinition"), {nullptr, "zugdefinition"}},
        {QStringLiteral("Lokdefinition"), {nullptr, "lokdefinition"}},
        {QStringLiteral("INOUTDef"), {nullptr, "inoutdef"}},
        {QStringLiteral("AnzStandGleisbel"), {nullptr, "anzstandgleisbel"}},
        {QStringLiteral("Zeitanzeige"), {nullptr, "zeitanzeige"}},
        {QStringLiteral("Anfangsgleisbelegung"), {nullptr, "anfangsgleisbelegung"}},
        {QStringLiteral("FahrstrBilden"), {nullptr, "fahrstrbilden"}},
        {QStringLiteral("FahrstrAuflösen"), {nullptr, "fahrstraufloesen"}},
        {QStringLiteral("FahrstrRücknehmen"), {nullptr, "fahrstrruecknehmen"}},
        {QStringLiteral("RawegBilden"), {nullptr, "rawegbilden"}},
        {QStringLiteral("RawegAuflösen"), {nullptr, "rawegaufloesen"}},
        {QStringLiteral("RawegRücknehmen"), {nullptr, "rawegruecknehmen"}},
        {QStringLiteral("NothaltSig"), {nullptr, "nothaltsig"}},
        {QStringLiteral("HaltZug"), {nullptr, "haltzug"}},
        {QStringLiteral("Allesaus"), {nullptr, "allesaus"}},
        {QStringLiteral("Allesein"), {nullptr, "allesein"}},
        {QStringLiteral("Einzelstellung"), {nullptr, "einzelstellung"}},
        {QStringLiteral("AutoAuflösung"), {nullptr, "autoaufloesung"}},
        {QStringLiteral("Modellzeit"), {nullptr, "modellzeit"}},
        {QStringLiteral("BahnSound"), {nullptr, "bahnsound"}},
        {QStringLiteral("Direkthilfe"), {"help-contents", "direkthilfe"}},
    };
    const auto source = sources.constFind(key);
    return source == sources.constEnd() ? QIcon() : themedIcon(*source);
}

QIcon undoIcon() {
    return themedIcon({"edit-undo", "rueckgaengig"});
}

QIcon redoIcon() {
    return themedIcon({"edit-redo", "wiederherstellen"});
}

}  // namespace korvat
