// The commands that place the text window's text: QMX_HZ_PUT at picked
// points, QMX_HZ_DT fitted between a start point and the dragged point
// with the options dialog shown. Each checks there is something to write,
// makes the text layer current and runs the placement drag again and again
// until a drag is cancelled; the placement mode tells the preview what is
// placed while it runs and is 1 again whichever way the command ends.
#include "DbLayerTableRecord.h"
#include "odre.h"
#include "scribe/dialogs/TextOptionsDlg.h"
#include "scribe/dialogs/TextWindowDlg.h"
#include "scribe/dialogs/DialogServices.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/input/CommandInput.h"
#include "scribe/module/TextCommands.h"
#include "scribe/module/TextModule.h"
#include "scribe/previews/TextPlacementJig.h"
#include "scribe/text/StringFields.h"
#include "sds.h"

namespace {

// The placement mode for the length of a command: set at its start, 1 at
// its end, however it ends.
class PlacementModeScope {
public:
    explicit PlacementModeScope(int mode) { TextModule().placementMode = mode; }
    ~PlacementModeScope() { TextModule().placementMode = kPlacementNone; }
    PlacementModeScope(const PlacementModeScope&) = delete;
    PlacementModeScope& operator=(const PlacementModeScope&) = delete;
};

bool TextWindowHasText(const char* nothingToWrite) {
    const TextWindowDlg* window = TextModule().textWindow;
    if (!window) return false;
    if (IsSameTrimmed(" ", window->m_text)) {
        sds_printf("%s", nothingToWrite);
        return false;
    }
    return true;
}

// One drop of the placement drag; 1 when texts were placed.
int PlaceOnce(const OdGePoint3d& start, const OdDbObjectId& layer) {
    TextPlacementJig jig(odreGetUiBase(), start.x, start.y, start.z, 0.0, 0.0, 0.0);
    if (!layer.isNull()) jig.m_textLayer = layer;
    return RunTextPlacementDrag(jig);
}

}  // namespace

void textcmd::put() {
    if (!TextWindowHasText("\n没有内容，不能写")) return;
    OdDbObjectId layerId;
    GetStandardLayerId(layerId, kTextLayerMeaning);
    OdDbLayerTableRecordPtr layer = OpenForRead<OdDbLayerTableRecord>(layerId);
    if (layer.isNull()) return;
    const bool wasLocked = layer->isLocked();
    layer.release();
    if (wasLocked) {
        if (OdDbLayerTableRecordPtr open = OpenForWrite<OdDbLayerTableRecord>(layerId); !open.isNull())
            open->setIsLocked(false);
    }
    {
        PlacementModeScope mode(kPlacementPut);
        while (PlaceOnce(OdGePoint3d::kOrigin, layerId) == 1) {
        }
    }
    if (wasLocked) {
        if (OdDbLayerTableRecordPtr open = OpenForWrite<OdDbLayerTableRecord>(layerId);
            !open.isNull() && !open->isLocked())
            open->setIsLocked(true);
    }
    sds_regenall();
}

void textcmd::dongtai() {
    if (!TextWindowHasText("\n没有内容，不能写!")) return;
    OdDbObjectId layer;
    GetStandardLayerId(layer, kTextLayerMeaning);
    {
        // The mode is 3 while the options dialog is laid out and while each
        // start point is asked for, and 1 again when the command ends, also
        // at a refused start point, so that the options dialog opened later
        // shows its ordinary layout.
        PlacementModeScope mode(kPlacementDynamic);
        startoptionDlg();
        FocusHostWindow();
        for (;;) {
            TextModule().placementMode = kPlacementDynamic;
            OdGePoint3d start;
            if (!GetPointInput(&start, "\n左键确定起始点<右键取消>:")) break;
            const int placed = PlaceOnce(start, layer);
            TextModule().placementMode = kPlacementNone;
            if (placed != 1) break;
        }
    }
    if (TextOptionsDlg* options = TextModule().optionsDialog) options->ShowWindow(SW_HIDE);
}
