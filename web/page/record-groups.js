// The record's values in labelled groups. The keys and their labels come
// from the module (the CLI's own record and text labels); this table only
// says in which group each key is shown. A key the table does not know
// still shows, in the first group.
(function (Orbivane) {
    "use strict";

    const groups = [
        {id: "gps", title: "GPS"},
        {id: "dia", title: "Números do dia"},
        {id: "utc", title: "UTC e outras escalas"},
        {id: "igs", title: "Arquivos do IGS"},
    ];

    const groupOfKey = {
        date: "gps", time: "gps", gps_week: "gps", gps_day_of_week: "gps", seconds_of_week: "gps",
        gps_seconds: "gps", gps_week_in_rollover: "gps", gps_rollover_count: "gps", galileo_week: "gps",
        galileo_seconds_of_week: "gps", beidou_week: "gps", beidou_seconds_of_week: "gps", time_scale: "gps",
        day_of_year: "dia", weekday: "dia", julian_day_number: "dia", modified_julian_day: "dia",
        seconds_of_day: "dia", julian_date: "dia", modified_julian_date: "dia", decimal_year: "dia",
        gps_minus_utc_seconds: "utc", utc_date: "utc", utc_time: "utc", unix_seconds: "utc",
        week_folder: "igs", final_orbit_file: "igs", rapid_orbit_file: "igs", ultra_rapid_orbit_file: "igs",
        final_orbit_long_name: "igs", rapid_orbit_long_name: "igs", ultra_rapid_orbit_long_name: "igs",
    };

    // What stands for a value the instant does not have (the JSON's null).
    const missing = "—";

    // A value as the CLI's JSON writes it: numbers are already their text.
    function shown(value) {
        return value === null || value === undefined ? missing : String(value);
    }

    // The label without the text format's colon.
    function plain(label) {
        return label.replace(/:\s*$/, "");
    }

    // One row of a group: its label, the value element, a copy button.
    // attribute/name mark the value element ("data-key", the record key).
    function row(label, attribute, name) {
        const item = document.createElement("div");
        item.className = "item";
        const term = document.createElement("dt");
        term.textContent = label;
        const detail = document.createElement("dd");
        const value = document.createElement("span");
        value.className = "valor";
        value.setAttribute(attribute, name);
        detail.append(value, Orbivane.copyButton(label));
        item.append(term, detail);
        return item;
    }

    // Builds the groups in container from labels ([{key, label}], record
    // order). Returns {fill(record), list(id)}: fill writes a record's
    // values, list gives a group's <dl> for more rows.
    function build(container, labels) {
        const lists = {};
        for (const group of groups) {
            const section = document.createElement("section");
            section.className = "grupo grupo-" + group.id;
            section.setAttribute("aria-labelledby", "grupo-" + group.id);
            const heading = document.createElement("h3");
            heading.id = "grupo-" + group.id;
            heading.textContent = group.title;
            const list = document.createElement("dl");
            section.append(heading, list);
            container.append(section);
            lists[group.id] = list;
        }
        const values = [];
        for (const {key, label} of labels) {
            const item = row(plain(label), "data-key", key);
            lists[groupOfKey[key] || groups[0].id].append(item);
            values.push([key, item.querySelector(".valor")]);
        }
        return {
            fill(record) {
                for (const [key, element] of values) {
                    element.textContent = shown(record[key]);
                }
            },
            list: (id) => lists[id],
        };
    }

    Orbivane.recordGroups = {build, row, missing};
})(globalThis.Orbivane = globalThis.Orbivane || {});
