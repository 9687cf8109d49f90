#include "layoutfile/schema.h"

namespace korvat {

namespace {
FieldDef integer(const char* name) {
    return {QString::fromUtf8(name), FieldType::Integer, 0};
}
FieldDef longInt(const char* name) {
    return {QString::fromUtf8(name), FieldType::Long, 0};
}
FieldDef text(const char* name, int size) {
    return {QString::fromUtf8(name), FieldType::Text, size};
}
}  // namespace

int TableDef::fieldIndex(QStringView field) const {
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name == field)
            return i;
    }
    return -1;
}

const QList<TableDef>& layoutTables() {
    static const QList<TableDef> tableList = {
        {tables::Gleisbild,
         {integer("xyIndex"), integer("Bildnr"), text("Art", 30), integer("ArtNr"),
          text("SigBelegung", 12), text("ZugBelegung", 90)}},
        {tables::Fahrstr,
         {integer("xyneu"), integer("Bilder"), text("SigArt", 50), text("Weichen", 3),
          integer("FahrstrNr"), text("ZugFahrRaWeg", 10)}},
        {tables::IN_OUT,
         {integer("xyFeld"), text("ElementNr", 50), text("Stellung", 40), integer("Ausgang"),
          integer("MM_Ausgang"), integer("DecoderNr"), integer("DecoderAusgang"),
          text("DecAusgStellung", 1)}},
        {tables::Zugdef,
         {text("ZugNr", 6), text("ZugArt", 100), text("GleisNr", 30), integer("km_h"),
          integer("Decod"), text("LokNr", 6), integer("Fahrstufe"), integer("Richtung"),
          text("Bild", 100)}},
        {tables::Ausschlüsse, {text("AusgangsFahrRa", 30), text("ZielFahrRa", 30)}},
        {tables::ZügeLoksWagen,
         {text("Züge", 33), text("Loks", 40), integer("Geschw"), text("Wagen", 33)}},
        // Format holds the digital format letter in row 1 and, in the contact rows after it,
        // the cell index of a track (up to four digits), so it is four characters wide.
        {tables::seriell,
         {integer("com"), text("Format", 4), longInt("Rate"), integer("Warten"), text("USB", 1),
          integer("com2")}},
        {tables::GW, {text("GWZiel", 30), text("GWZahl", 6)}},
    };
    return tableList;
}

const TableDef& tableDef(QStringView name) {
    for (const TableDef& table : layoutTables()) {
        if (table.name == name)
            return table;
    }
    Q_ASSERT_X(false, "tableDef", "unknown table");
    return layoutTables().front();
}

}  // namespace korvat
