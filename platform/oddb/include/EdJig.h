// OdEdJig: a drag. The suite derives its drags from it: the sampler
// acquires the next input (a point, a distance, an angle), the update
// changes the preview entity, and entity() gives the entity the host draws
// at every sample. The host runs the drag through its user-interface object
// (OdEdUIBase), which it hands out with odreGetUiBase.
#pragma once

#include "DbEntity.h"

class OdEdUIBase;

class OdEdJig {
public:
    enum DragStatus {
        kModeless = -17, kNoChange = -6, kCancel = -4, kOther = -3, kNull = -1, kNormal = 0,
        kKW1 = 1, kKW2, kKW3, kKW4, kKW5, kKW6, kKW7, kKW8, kKW9
    };
    enum UserInputControls {
        kGovernedByOrthoMode = 0x0001, kNullResponseAccepted = 0x0002, kDontEchoCancelForCtrlC = 0x0004,
        kDontUpdateLastPoint = 0x0008, kNoDwgLimitsErrorChecking = 0x0010,
        kNoZeroResponseAccepted = 0x0020, kNoNegativeResponseAccepted = 0x0040,
        kAccept3dCoordinates = 0x0080, kAcceptMouseUpAsPoint = 0x0100,
        kAnyBlankTerminatesInput = 0x0200, kInitialBlankTerminatesInput = 0x0400,
        kAcceptOtherInputString = 0x0800, kGovernedByUCSDetect = 0x1000,
        kNoZDirectionOrtho = 0x2000, kImpliedFaceForUCSChange = 0x4000,
        kUseBasePointElevation = 0x8000
    };
    enum CursorType {
        kNoSpecialCursor = -1, kCrosshair = 0, kRectCursor = 1, kRubberBand = 2, kNotRotated = 3,
        kTargetBox = 4, kRotatedCrosshair = 5, kCrosshairNoRotate = 6, kInvisible = 7,
        kEntitySelect = 8, kParallelogram = 9, kEntitySelectNoPersp = 10, kPkfirstOrGrips = 11,
        kCrosshairDashed = 12
    };

    explicit OdEdJig(OdEdUIBase* ui = nullptr) : m_ui(ui) {}
    virtual ~OdEdJig() = default;

    virtual DragStatus sampler() = 0;
    virtual bool update() = 0;
    virtual OdDbEntity* entity() const = 0;
    // Runs the drag through the user-interface object (the one given, else
    // the host's current one); kCancel when there is none.
    virtual DragStatus drag();

    DragStatus acquirePoint(OdGePoint3d& point);
    DragStatus acquirePoint(OdGePoint3d& point, const OdGePoint3d& basePoint);
    DragStatus acquireDist(double& distance);
    DragStatus acquireDist(double& distance, const OdGePoint3d& basePoint);
    DragStatus acquireAngle(double& angle);
    DragStatus acquireAngle(double& angle, const OdGePoint3d& basePoint);
    DragStatus acquireString(OdString& text);

    const OdString& dispPrompt() const { return m_prompt; }
    void setDispPrompt(const OdString& prompt) { m_prompt = prompt; }
    const OdString& keywordList() const { return m_keywords; }
    void setKeywordList(const OdString& keywords) { m_keywords = keywords; }
    UserInputControls userInputControls() const { return m_controls; }
    void setUserInputControls(UserInputControls controls) { m_controls = controls; }
    void setUserInputControls(int controls) { m_controls = (UserInputControls)controls; }
    CursorType specialCursorType() const { return m_cursor; }
    void setSpecialCursorType(CursorType cursor) { m_cursor = cursor; }
    void setSpecialCursorType(int cursor) { m_cursor = (CursorType)cursor; }
    OdEdUIBase* ui() const { return m_ui; }

private:
    OdEdUIBase* uiOrCurrent() const;

    OdEdUIBase* m_ui;
    OdString m_prompt;
    OdString m_keywords;
    UserInputControls m_controls = (UserInputControls)0;
    CursorType m_cursor = kNoSpecialCursor;
};

// The host's user interface as drags see it. The host implements it and
// installs it with odedSetCurrentUI.
class OdEdUIBase {
public:
    virtual ~OdEdUIBase() = default;
    // Runs the drag: for each input, the jig's sampler, then its update
    // unless the sampler reported no change, then the preview entity drawn.
    virtual OdEdJig::DragStatus runJig(OdEdJig& jig) = 0;
    // The inputs a sampler asks for during runJig (base is null when none).
    virtual OdEdJig::DragStatus jigAcquirePoint(OdEdJig& jig, OdGePoint3d& point, const OdGePoint3d* base) = 0;
    virtual OdEdJig::DragStatus jigAcquireDist(OdEdJig& jig, double& distance, const OdGePoint3d* base) = 0;
    virtual OdEdJig::DragStatus jigAcquireAngle(OdEdJig& jig, double& angle, const OdGePoint3d* base) = 0;
    virtual OdEdJig::DragStatus jigAcquireString(OdEdJig& jig, OdString& text) = 0;
};

OdEdUIBase* odedCurrentUI();
void odedSetCurrentUI(OdEdUIBase* ui);
