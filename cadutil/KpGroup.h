// KpGroup: the groups of the current drawing. The frame tools and the
// illuminance drawing collect what one command draws into a group, so that
// it is selected together; an entity can own a group named after it
// ("PM<number>_<handle>"), which is refilled whenever the entity's drawing
// is redone. A group is an entry of the drawing's group dictionary; the
// groups an entity belongs to are found through its persistent reactors.
//
// Bad ids give the null id, 0, -1 or an empty text and change nothing. An
// object of the wrong kind (an entity expected, or a group) raises the
// drawing library's OdError_NotThatKindOfClass, which passes to the caller.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbObjectId.h"

#include "cadutil_export.h"

class CADUTIL_API KpGroup {
public:
    KpGroup() = default;
    virtual ~KpGroup();

    // A group of the members under the name, or an anonymous one for an
    // empty name. A group of that name is emptied and refilled, keeping its
    // id. The first null id of the members is taken out of the caller's
    // array. The null id when nothing is left to group.
    static OdDbObjectId CreateGroup(OdDbObjectIdArray& members, CString name);
    // The entity's own group (GetGroupNameOfEnt). When it exists already,
    // its former members that are not among the new ones are erased from
    // the drawing, and the group is made anew.
    static OdDbObjectId CreateGroup(OdDbObjectId entity, OdDbObjectIdArray& members, int number);
    // "PM<number>_<handle in hexadecimal>", or "" for a bad entity.
    static CString GetGroupNameOfEnt(OdDbObjectId entity, int number);

    static OdDbObjectId GetGroupId(const char* name);
    // The first group that holds the entity.
    static OdDbObjectId GetGroupId(OdDbObjectId entity);
    // Appends (without emptying) the entity's groups in reactor order;
    // the output's size, 0 for a bad entity.
    static int GetGroupIdEx(OdDbObjectIdArray& groups, OdDbObjectId entity);
    static CString GetGroupName(OdDbObjectId group);
    // The names of the entity's groups; -1 for a bad entity.
    static int GetGroupNameEx(CStringArray& names, OdDbObjectId entity);
    static int GetMembers(OdDbObjectIdArray& members, OdDbObjectId group);

    // 1 done, 0 for a group that is not in the drawing's group dictionary.
    static int AddItemToGroup(OdDbObjectId group, OdDbObjectIdArray& ids);
    static int AddItemToGroup(OdDbObjectId group, OdDbObjectId entity);
    static int RemoveItemFromGroup(OdDbObjectId group, OdDbObjectIdArray& ids);
    static int RemoveItemFromGroup(OdDbObjectId group, OdDbObjectId entity);

    // Dissolves the group: its members stay in the drawing, its name goes.
    static int ExplodeGroup(OdDbObjectId group);
    static int ExplodeGroup(const char* name);
    // Erases the group together with its members.
    static void DelGroup(OdDbObjectId group);
    // The same for the first group that holds the entity.
    static void DelGroupEx(OdDbObjectId entity);
};
