/*
 * Builds the three popup menus once and keeps every action in ordered vectors, so each can be
 * found again by its position. Each triggered action applies one edit to the document for target_,
 * which prepareFor sets before a menu opens; the lambdas read target_ when they fire, not when
 * they are built. Just before a menu shows, its aboutToShow handler reads the model at target_ and
 * sets the checks and enabled states. updateLanguage sets the captions by the same entry
 * positions, so the text tables must match the order in which the build methods add entries,
 * separators included.
 */
#include "ui/editor/popup_menus.hpp"

#include <QAction>
#include <QMenu>

#include "core/edit/edits.hpp"
#include "convert/qt_text.hpp"
#include "ui/common/qt_document.hpp"
#include "draw/symbols.hpp"

namespace ladder {
namespace {

// A kind's position in this table is its slot: contactNumbers_ uses it directly, and the coil
// arrays use it minus one because coils have no Input.
constexpr std::array<ElementKind, 5> kContactKinds = {ElementKind::Input, ElementKind::Output, ElementKind::AuxCoil,
                                                      ElementKind::Timer, ElementKind::Counter};
constexpr std::array<ElementKind, 4> kCoilKinds = {ElementKind::Output, ElementKind::AuxCoil, ElementKind::Timer,
                                                   ElementKind::Counter};
// Name prefixes of the numbered entries; the letter before "Contact" or
// "Coil" gives the kind.
constexpr std::array<const char*, 5> kContactPrefixes = {"DContact", "QContact", "UContact", "TContact", "CContact"};
constexpr std::array<const char*, 4> kCoilPrefixes = {"QCoil", "UCoil", "TCoil", "CCoil"};
constexpr std::array<const char*, 4> kCoilTypePrefixes = {"QCoilType", "UCoilType", "TCoilType", "CCoilType"};

// The & makes the number's character the entry's keyboard mnemonic.
QString numberCaption(int number) { return QStringLiteral("&") + QChar(numberChar(number)); }
QString entryName(const char* prefix, int position) { return QString(prefix) + QChar(numberChar(position)); }

} // namespace

LadderPopupMenus::LadderPopupMenus(QtDocument& document, QWidget* parent) : QObject(parent), document_(document) {
  contactMenu_ = buildContactMenu(parent);
  linkMenu_ = buildLinkMenu(parent);
  coilMenu_ = buildCoilMenu(parent);
  connect(contactMenu_, &QMenu::aboutToShow, this, &LadderPopupMenus::HandleCheckedContactPUMenu);
  connect(linkMenu_, &QMenu::aboutToShow, this, &LadderPopupMenus::HandleCheckedLinkPUMenu);
  connect(coilMenu_, &QMenu::aboutToShow, this, &LadderPopupMenus::HandleCheckedCoilPUMenu);
}

LadderPopupMenus::~LadderPopupMenus() {
  delete contactMenu_;
  delete linkMenu_;
  delete coilMenu_;
}

// Searches the contact table, so Input is 0 and Counter is 4, and any other kind gives -1. The
// coil lookups subtract one, which maps Input to -1 and unknown kinds to -2; both of these give
// nullptr.
int LadderPopupMenus::kindSlot(ElementKind kind) const {
  for (std::size_t i = 0; i < kContactKinds.size(); ++i) {
    if (kContactKinds[i] == kind) return static_cast<int>(i);
  }
  return -1;
}

QAction* LadderPopupMenus::contactNumber(ElementKind kind, int number) const {
  const int slot = kindSlot(kind);
  // A number outside 1..resourceCount(kind) makes at() throw std::out_of_range instead of
  // returning nullptr.
  return slot < 0 ? nullptr : contactNumbers_[slot].at(number - 1);
}

QAction* LadderPopupMenus::coilNumber(ElementKind kind, int number) const {
  const int slot = kindSlot(kind) - 1;
  return slot < 0 ? nullptr : coilNumbers_[slot].at(number - 1);
}

QAction* LadderPopupMenus::coilType(ElementKind kind, int type) const {
  const int slot = kindSlot(kind) - 1;
  // Types count from 0, unlike numbers, which count from 1.
  return slot < 0 ? nullptr : coilTypes_[slot].at(type);
}

QMenu* LadderPopupMenus::buildContactMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName("ContactPopupMenu");
  for (std::size_t slot = 0; slot < kContactKinds.size(); ++slot) {
    const ElementKind kind = kContactKinds[slot];
    QMenu* numbers = menu->addMenu(QString());
    // The sub-menu's own action goes into contactEntries_, so it can be checked and retitled like
    // any other entry.
    contactEntries_.push_back(numbers->menuAction());
    numbers->menuAction()->setCheckable(true);
    for (int n = 1; n <= resourceCount(kind); ++n) {
      QAction* a = numbers->addAction(numberCaption(n));
      a->setObjectName(entryName(kContactPrefixes[slot], n));
      a->setCheckable(true);
      contactNumbers_[slot].push_back(a);
      // kind and n are captured by value, but the cell comes from target_ at the moment of the
      // click.
      connect(a, &QAction::triggered, this, [this, kind, n] {
        document_.apply(edits::placeContact(contactPositionOf(target_.column), target_.row, kind, n));
      });
    }
  }
  QAction* wire = menu->addAction(QString());
  wire->setCheckable(true);
  contactEntries_.push_back(wire);
  connect(wire, &QAction::triggered, this, [this] {
    document_.apply(edits::placeWire(contactPositionOf(target_.column), target_.row));
  });
  // Separators are pushed too, so the contactEntries_ indices stay fixed: 0..4 are the kinds, 5
  // wire, 7 open, 8 closed, 10 delete, 12 insert and 13 erase. The handlers and updateLanguage
  // rely on this layout.
  contactEntries_.push_back(menu->addSeparator());
  QAction* open = menu->addAction(QString());
  QAction* closed = menu->addAction(QString());
  for (QAction* a : {open, closed}) {
    a->setCheckable(true);
    contactEntries_.push_back(a);
  }
  connect(open, &QAction::triggered, this, [this] {
    document_.apply(edits::normallyOpen(contactPositionOf(target_.column), target_.row));
  });
  connect(closed, &QAction::triggered, this, [this] {
    document_.apply(edits::normallyClosed(contactPositionOf(target_.column), target_.row));
  });
  contactEntries_.push_back(menu->addSeparator());
  QAction* remove = menu->addAction(QString());
  contactEntries_.push_back(remove);
  connect(remove, &QAction::triggered, this, [this] {
    document_.apply(edits::removeContact(contactPositionOf(target_.column), target_.row));
  });
  contactEntries_.push_back(menu->addSeparator());
  QAction* insert = menu->addAction(QString());
  QAction* erase = menu->addAction(QString());
  contactEntries_.push_back(insert);
  contactEntries_.push_back(erase);
  // Ctrl+I and Ctrl+D: not Delete (which empties the selection), not a Shift
  // chord (which draws links), not the standard copy, paste and cut keys.
  insert->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  erase->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  for (QAction* a : {insert, erase}) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  lineActions_ = {insert, erase};
  // Line insertion and deletion are left to whoever listens to these signals; the menu applies no
  // edit for them itself.
  connect(insert, &QAction::triggered, this, &LadderPopupMenus::insertLineRequested);
  connect(erase, &QAction::triggered, this, &LadderPopupMenus::deleteLineRequested);
  return menu;
}

QMenu* LadderPopupMenus::buildLinkMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName("LinkPopupMenu");
  // Shape codes run from 0 to kLinkShapeCount-1, the same value that is cast to LinkShape;
  // captions and object names count from 1.
  for (int code = 0; code < kLinkShapeCount; ++code) {
    QAction* a = menu->addAction(linkMenuIcon(code), numberCaption(code + 1));
    a->setObjectName(entryName("_LinkItem", code + 1));
    a->setCheckable(true);
    linkShapes_.push_back(a);
    connect(a, &QAction::triggered, this, [this, code] {
      document_.apply(edits::placeLink(linkColumnOf(target_.column), target_.row, static_cast<LinkShape>(code)));
    });
  }
  return menu;
}

QMenu* LadderPopupMenus::buildCoilMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName("CoilPopupMenu");
  for (std::size_t slot = 0; slot < kCoilKinds.size(); ++slot) {
    const ElementKind kind = kCoilKinds[slot];
    QMenu* sub = menu->addMenu(QString());
    sub->menuAction()->setCheckable(true);
    coilEntries_.push_back(sub->menuAction());
    for (int n = 1; n <= resourceCount(kind); ++n) {
      QAction* a = sub->addAction(numberCaption(n));
      a->setObjectName(entryName(kCoilPrefixes[slot], n));
      a->setCheckable(true);
      coilNumbers_[slot].push_back(a);
      connect(a, &QAction::triggered, this, [this, kind, n] {
        document_.apply(edits::placeCoil(target_.row, kind, n));
      });
    }
    // The type entries follow the numbers behind a dividing bar (Qt menus
    // have no column break).
    sub->addSeparator();
    // Output and auxiliary coils get the coil types here, while timers and counters get their
    // function inputs in the same place.
    const int types = kind == ElementKind::Output || kind == ElementKind::AuxCoil ? kCoilTypeCount : kFunctionInputCount;
    for (int type = 0; type < types; ++type) {
      QAction* a = sub->addAction(QString());
      a->setObjectName(entryName(kCoilTypePrefixes[slot], type + 1));
      a->setCheckable(true);
      coilTypes_[slot].push_back(a);
      connect(a, &QAction::triggered, this, [this, kind, type] {
        document_.apply(edits::setCoilType(target_.row, kind, type));
      });
    }
  }
  // The coilEntries_ layout is 0..3 for the kind sub-menus, 4 for this separator and 5 for delete.
  coilEntries_.push_back(menu->addSeparator());
  QAction* remove = menu->addAction(QString());
  coilEntries_.push_back(remove);
  connect(remove, &QAction::triggered, this, [this] {
    document_.apply(edits::removeCoil(target_.row));
  });
  return menu;
}

void LadderPopupMenus::updateLanguage(Language language) {
  const auto contactTexts = contactPopupTexts();
  // Text i belongs to entry i; separators keep their index but get no caption.
  for (std::size_t i = 0; i < contactEntries_.size(); ++i) {
    if (!contactEntries_[i]->isSeparator()) contactEntries_[i]->setText(qs(contactTexts[i], language));
  }
  const auto coilTexts = coilPopupTexts();
  for (std::size_t i = 0; i < coilEntries_.size(); ++i) {
    if (!coilEntries_[i]->isSeparator()) coilEntries_[i]->setText(qs(coilTexts[i], language));
  }
  for (std::size_t slot = 0; slot < coilTypes_.size(); ++slot) {
    const ElementKind kind = kCoilKinds[slot];
    for (std::size_t type = 0; type < coilTypes_[slot].size(); ++type) {
      // The caption table follows the sub-menu's kind, so a timer's type entries read as timer
      // inputs and a counter's as counter inputs.
      const Text text = kind == ElementKind::Timer     ? timerInputTexts()[type]
                        : kind == ElementKind::Counter ? counterInputTexts()[type]
                                                       : coilTypeTexts()[type];
      coilTypes_[slot][type]->setText(qs(text, language));
    }
  }
}

QMenu* LadderPopupMenus::prepareFor(GridCell cell) {
  target_ = cell;
  // target_ is set even when no menu is returned, so the entries' lambdas act on the last cell
  // asked about.
  if (!isValidLine(cell.row)) return nullptr;
  if (isContactColumn(cell.column)) return contactMenu_;
  if (isLinkColumn(cell.column)) return linkMenu_;
  if (isCoilColumn(cell.column)) return coilMenu_;
  return nullptr;
}

void LadderPopupMenus::HandleCheckedContactPUMenu() {
  const ContactCell* cell = document_.model().contact(contactPositionOf(target_.column), target_.row);
  // With no contact cell at the target, the entries keep the states they had.
  if (!cell) return;
  for (std::size_t slot = 0; slot < kContactKinds.size(); ++slot) {
    // At most one kind sub-menu is checked, and inside it the entry whose position plus one equals
    // the cell's number; for example, Timer 3 checks slot 3, entry 2.
    const bool ofKind = cell->kind == static_cast<int32_t>(kContactKinds[slot]);
    contactEntries_[slot]->setChecked(ofKind);
    for (std::size_t i = 0; i < contactNumbers_[slot].size(); ++i) {
      contactNumbers_[slot][i]->setChecked(ofKind && cell->number == static_cast<int32_t>(i) + 1);
    }
  }
  contactEntries_[5]->setChecked(cell->kind == static_cast<int32_t>(ElementKind::Wire));
  QAction* open = contactEntries_[7];
  QAction* closed = contactEntries_[8];
  // Open and closed are enabled only for kinds whose value is at or above Input's; otherwise both
  // are also unchecked.
  const bool element = cell->kind >= static_cast<int32_t>(ElementKind::Input);
  open->setEnabled(element);
  closed->setEnabled(element);
  closed->setChecked(element && cell->normallyClosed != 0);
  open->setChecked(element && cell->normallyClosed == 0);
  // Delete needs a cell whose kind is not 0, while line insert and line delete stay available for
  // any line.
  contactEntries_[10]->setEnabled(cell->kind != 0);
  contactEntries_[12]->setEnabled(true);
  contactEntries_[13]->setEnabled(true);
}

void LadderPopupMenus::HandleCheckedLinkPUMenu() {
  const int32_t* code = document_.model().link(linkColumnOf(target_.column), target_.row);
  // A null code checks no shape.
  for (int i = 0; i < kLinkShapeCount; ++i) linkShapes_[i]->setChecked(code && *code == i);
}

void LadderPopupMenus::HandleCheckedCoilPUMenu() {
  const CoilCell* cell = document_.model().coil(target_.row);
  if (!cell) return;
  for (std::size_t slot = 0; slot < kCoilKinds.size(); ++slot) {
    const bool ofKind = cell->kind == static_cast<int32_t>(kCoilKinds[slot]);
    coilEntries_[slot]->setChecked(ofKind);
    for (std::size_t i = 0; i < coilNumbers_[slot].size(); ++i) {
      coilNumbers_[slot][i]->setChecked(ofKind && cell->number == static_cast<int32_t>(i) + 1);
    }
    // A type can be chosen only once a coil of this kind is placed.
    for (std::size_t type = 0; type < coilTypes_[slot].size(); ++type) {
      // The type entries of every kind other than the cell's are disabled and unchecked.
      coilTypes_[slot][type]->setEnabled(ofKind);
      coilTypes_[slot][type]->setChecked(ofKind && cell->coilType == static_cast<int32_t>(type));
    }
  }
  coilEntries_[5]->setEnabled(cell->kind != 0);
}

} // namespace ladder
