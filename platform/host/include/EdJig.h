// OdEdJig: a drag. The module derives its jig, the host runs it: for every
// cursor sample the host calls sampler (which acquires the point, distance
// or angle), then update unless the sampler said nothing changed, then the
// preview entity's worldDraw; a click (or any other answer than a cursor
// move) ends the drag, whose status drag() returns.
//
// Here the samples come from the script: "~x,y" moves the cursor, "x,y"
// clicks, an empty answer is a null response, ESC cancels, a keyword of the
// keyword list gives kKW1, kKW2, ...
#pragma once

#include "GePoint3d.h"
#include "OdString.h"

class OdDbEntity;

// The host's user-interface object that drags run on (odreGetUiBase).
class OdEdUIBase {
public:
    virtual ~OdEdUIBase() = default;
};

class OdEdJig {
public:
    enum DragStatus {
        kModeless = -17,
        kNoChange = -6,         // the sample is the one before: no update, no redraw
        kCancel = -4,           // Escape
        kOther = -3,            // other text, with kAcceptOtherInputString
        kNull = -1,             // an empty answer, with kNullResponseAccepted
        kNormal = 0,
        kKW1 = 1, kKW2, kKW3, kKW4, kKW5, kKW6, kKW7, kKW8, kKW9
    };

    enum UserInputControls {
        kGovernedByOrthoMode = 0x0001,
        kNullResponseAccepted = 0x0002,
        kDontEchoCancelForCtrlC = 0x0004,
        kDontUpdateLastPoint = 0x0008,
        kNoDwgLimitsChecking = 0x0010,
        kNoZeroResponseAccepted = 0x0020,
        kNoNegativeResponseAccepted = 0x0040,
        kAccept3dCoordinates = 0x0080,
        kAcceptMouseUpAsPoint = 0x0100,
        kAnyBlankTerminatesInput = 0x0200,
        kInitialBlankTerminatesInput = 0x0400,
        kAcceptOtherInputString = 0x0800,
        kGovernedByUCSDetect = 0x1000,
        kNoZDirectionOrtho = 0x2000
    };

    enum CursorType {
        kNoSpecialCursor = -1, kCrosshair = 0, kRectCursor, kRubberBand, kNotRotated, kTargetBox,
        kRotatedCrosshair, kCrosshairNoRotate, kInvisible, kEntitySelect, kParallelogram,
        kEntitySelectNoPersp, kPkfirstOrGrips, kCrosshairDashed
    };

    explicit OdEdJig(OdEdUIBase* ui = nullptr) : m_ui(ui) {}
    virtual ~OdEdJig() = default;

    virtual DragStatus sampler() = 0;
    virtual bool update() = 0;
    virtual OdDbEntity* entity() const = 0;

    // Runs the drag to its end.
    DragStatus drag();

    // For the sampler: the next cursor sample.
    DragStatus acquirePoint(OdGePoint3d& point);
    DragStatus acquirePoint(OdGePoint3d& point, const OdGePoint3d& basePoint);
    DragStatus acquireDist(double& distance);
    DragStatus acquireDist(double& distance, const OdGePoint3d& basePoint);
    DragStatus acquireAngle(double& angle);
    DragStatus acquireAngle(double& angle, const OdGePoint3d& basePoint);

    const OdString& dispPrompt() const { return m_prompt; }
    void setDispPrompt(const OdString& prompt) { m_prompt = prompt; }
    const OdString& keywordList() const { return m_keywords; }
    void setKeywordList(const OdString& keywords) { m_keywords = keywords; }
    CursorType specialCursorType() const { return m_cursor; }
    void setSpecialCursorType(CursorType type) { m_cursor = type; }
    void setSpecialCursorType(int type) { m_cursor = (CursorType)type; }
    UserInputControls userInputControls() const { return m_controls; }
    void setUserInputControls(UserInputControls controls) { m_controls = controls; }
    void setUserInputControls(int controls) { m_controls = (UserInputControls)controls; }

    OdEdUIBase* uiBase() const { return m_ui; }

private:
    OdEdUIBase* m_ui;                               // the host's object the drag runs on
    OdString m_prompt;                              // shown when the drag starts
    OdString m_keywords;                            // "Width Height" or with global names after "_"
    CursorType m_cursor = kCrosshair;
    UserInputControls m_controls = (UserInputControls)0;
};
