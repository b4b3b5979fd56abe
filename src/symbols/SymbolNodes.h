#pragma once
// What the symbol trees show, decided without widgets: group captions, the group of a symbol,
// the columns and children of a symbol node (children are made when asked for, so deep or
// large types cost nothing until they are opened), the node text, and where a double-click
// on a node leads.
#include "symbols/SymbolDatabase.h"

#include <memory>

enum class TreeKind { System, Project, Unit, Local, PCode };

enum class NodeRole { Group, Symbol, PointerTarget, ArrayInfo, Storage };

struct tNodeData {
    QString caption;                 // group nodes only
    const tSymbDef* symbol = nullptr;
    QString name, type, detail, extra, fifth, note;
    NodeRole role = NodeRole::Group;
    // Records made for this node (member copies, a pointer's target, pipe elements).
    std::shared_ptr<const tSymbDef> owned;

    bool isGroup() const { return role == NodeRole::Group; }
};

QStringList groupCaptions(TreeKind tree);
// Index into groupCaptions() for the symbol, -1 when the tree does not show it.
int groupIndexFor(const tSymbDef& s, TreeKind tree);

tNodeData makeGroupNode(const QString& caption);
tNodeData makeSymbolNode(const tSymbDef& s);
tNodeData makeSymbolNode(std::shared_ptr<const tSymbDef> owned);
bool hasChildren(const tNodeData& node);
std::vector<tNodeData> childNodes(const tNodeData& node);

// The text of a node as painted; `tree` adds " in <unit>" for exported symbols on the Project tree.
QString nodeText(const tNodeData& node, TreeKind tree);
inline bool paintsInMaroon(const tNodeData& node) { return !node.note.isEmpty(); }

// The symbols of the Unit tree for a unit (its private names, then its export names).
std::vector<const tSymbDef*> unitTreeSymbols(const SymbolDatabase& db, int unitIndex);

// Where a double-click on a node whose top-level symbol is `top` leads: a file and line, or
// (empty file) the declaration window.
struct SymbolJump {
    QString file;
    int line = 0;
};
SymbolJump jumpTargetFor(const tSymbDef& top, TreeKind tree, const SymbolDatabase& db);

// Inserting a dropped name at 1-based column `x` of `line`: the line is padded with blanks
// first when it is shorter. `inserted` is the length of the name plus the blanks added.
struct DropInsertion {
    QString line;
    int inserted = 0;
};
DropInsertion insertDroppedName(const QString& line, int x, const QString& name);
