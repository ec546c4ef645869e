#pragma once
// Small helpers that draw diagrams for tests: a rung of contacts joined by
// horizontal links, filled with wires up to its coil.

#include <initializer_list>

#include "core/device/device_image.hpp"
#include "core/model/model_operations.hpp"

namespace ladder::testing_diagram {

inline ContactCell I(int n, bool nc = false) { return {2, n, nc}; }
inline ContactCell Q(int n, bool nc = false) { return {3, n, nc}; }
inline ContactCell A(int n, bool nc = false) { return {4, n, nc}; }
inline ContactCell T(int n, bool nc = false) { return {5, n, nc}; }
inline ContactCell C(int n, bool nc = false) { return {6, n, nc}; }

inline CoilCell coilQ(int n, CoilType type = CoilType::Coil) { return {3, n, static_cast<int32_t>(type)}; }
inline CoilCell coilA(int n, CoilType type = CoilType::Coil) { return {4, n, static_cast<int32_t>(type)}; }
inline CoilCell coilT(int n, TimerInput input = TimerInput::Start) { return {5, n, static_cast<int32_t>(input)}; }
inline CoilCell coilC(int n, CounterInput input = CounterInput::Count) { return {6, n, static_cast<int32_t>(input)}; }

inline ProgramModel emptyModel() {
  ProgramModel m;
  Initialize_All(m);
  return m;
}

// Contacts in positions 1.., wires after them, horizontal links everywhere,
// and the coil.
inline void rung(ProgramModel& m, int line, std::initializer_list<ContactCell> contacts, CoilCell coil) {
  int column = 1;
  for (const ContactCell& c : contacts) *m.contact(column++, line) = c;
  for (; column <= kContactColumnCount; ++column) *m.contact(column, line) = {1, 0, 0};
  for (int c = 1; c <= kContactColumnCount; ++c) *m.link(c, line) = static_cast<int32_t>(LinkShape::LeftRight);
  *m.coil(line) = coil;
}

// The device image of a model, built from a copy (the build puts the
// SET-menu records in order).
inline TransferImage imageOf(ProgramModel model) {
  TransferImage image;
  (void)PrepareDownload(model, image);
  return image;
}

// A small project with something in each kind of cell, a comment and a
// timer preset: what the undo tests edit.
inline ProgramModel sampleEditedModel() {
  ProgramModel m = emptyModel();
  rung(m, 1, {I(1), A(2, true)}, coilQ(1));
  rung(m, 2, {T(3)}, coilA(2, CoilType::SetLatch));
  rung(m, 120, {C(1)}, coilT(3));
  m.lineComment(2)->assignUtf8("pompa çalışır");
  m.timer(3)->presetA = 250;
  return m;
}

} // namespace ladder::testing_diagram
