'use strict';
// Reads calendar files with ical.js, which builds each time zone from the file's own VTIMEZONE
// (it has no zone database of its own), and compares every occurrence with the instants the
// meeting service expanded.
//
// usage: node check_ics.cjs ICALJS_DIR MANIFEST
//   ICALJS_DIR  a folder where `npm install ical.js` was run
//   MANIFEST    JSON: [{"file": path, "zone": IANA id, "expected": [[begin, end, summary], ...]}, ...]
// Prints one JSON line per failing file and a summary line; exits 1 when any file fails.

const fs = require('fs');
const path = require('path');
const { createRequire } = require('module');

const [icaljsDir, manifestPath] = process.argv.slice(2);
if (!icaljsDir || !manifestPath) {
  console.error('usage: node check_ics.cjs ICALJS_DIR MANIFEST');
  process.exit(2);
}
const ICAL = createRequire(path.join(path.resolve(icaljsDir), 'index.js'))('ical.js');
const MAX_OCCURRENCES = 5000;

function check(entry) {
  const text = fs.readFileSync(entry.file, 'utf8');
  ICAL.TimezoneService.reset();
  const calendar = new ICAL.Component(ICAL.parse(text));
  if (calendar.getFirstPropertyValue('method') !== 'PUBLISH') return 'METHOD is not PUBLISH';
  const zones = calendar.getAllSubcomponents('vtimezone');
  if (zones.length !== 1 || zones[0].getFirstPropertyValue('tzid') !== entry.zone) {
    return 'expected one VTIMEZONE named ' + entry.zone;
  }
  const events = calendar.getAllSubcomponents('vevent');
  const master = events.find((e) => !e.hasProperty('recurrence-id'));
  if (!master) return 'no master VEVENT';
  const event = new ICAL.Event(master, { exceptions: events.filter((e) => e !== master), strictExceptions: true });
  const start = event.startDate;
  // A one-time meeting at a wall time that a clock change repeats is written in UTC.
  const utcAllowed = !event.isRecurring() && start.zone === ICAL.Timezone.utcTimezone;
  if (!utcAllowed && (!start.zone || start.zone.tzid !== entry.zone)) {
    return 'DTSTART is not read in ' + entry.zone + ' but in ' + (start.zone ? start.zone.tzid : 'no zone');
  }
  for (const rrule of master.getAllProperties('rrule')) {
    const recur = rrule.getFirstValue();
    if (recur.until && recur.count) return 'RRULE has both UNTIL and COUNT';
    if (recur.until && recur.until.zone !== ICAL.Timezone.utcTimezone) return 'UNTIL is not in UTC';
  }
  const got = [];
  if (!event.isRecurring()) {
    got.push([event.startDate.toUnixTime(), event.endDate.toUnixTime(), event.summary]);
  } else {
    const it = event.iterator();
    for (let t = it.next(); t && got.length <= MAX_OCCURRENCES; t = it.next()) {
      const details = event.getOccurrenceDetails(t);
      // details.item is the occurrence's own component when it has one.
      got.push([details.startDate.toUnixTime(), details.endDate.toUnixTime(), details.item.summary]);
    }
  }
  got.sort((a, b) => a[0] - b[0]);
  const expected = entry.expected;
  for (let i = 0; i < Math.max(got.length, expected.length); ++i) {
    const g = got[i];
    const e = expected[i];
    if (!g || !e || g[0] !== e[0] || g[1] !== e[1] || g[2] !== e[2]) {
      return 'occurrence ' + i + ': ical.js ' + JSON.stringify(g) + ', service ' + JSON.stringify(e) +
          ' (' + got.length + ' against ' + expected.length + ')';
    }
  }
  return null;
}

const manifest = JSON.parse(fs.readFileSync(manifestPath, 'utf8'));
let failed = 0;
for (const entry of manifest) {
  let error;
  try {
    error = check(entry);
  } catch (e) {
    error = 'ical.js could not read it: ' + e.message;
  }
  if (error) {
    ++failed;
    console.log(JSON.stringify({ file: entry.file, zone: entry.zone, error }));
  }
}
console.log(JSON.stringify({ checked: manifest.length, failed }));
process.exit(failed ? 1 : 0);
