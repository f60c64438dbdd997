// The day's IGS products as `--products --format json --archive NAME`
// lists them: each file a link into the chosen archive, the latest
// ultra-rapid issue that the IGS has usually published by the instant
// marked "mais recente".
(function (Orbivane) {
    "use strict";

    // "2022-11-27" as the CLI's text writes a date: 27/11/2022.
    function civil(date) {
        const [, year, month, day] = /^(.*)-(\d\d)-(\d\d)$/.exec(date);
        return day + "/" + month + "/" + year;
    }

    // The product's name, with the issue's hour for an ultra-rapid issue.
    function name(record, labels) {
        const label = labels[record.product] || record.product;
        const hour = record.issue_hour;
        return hour === null ? label : label + " " + String(hour).padStart(2, "0") + " h";
    }

    function item(record, labels) {
        const li = document.createElement("li");
        li.dataset.product = record.product;
        if (record.issue_hour !== null) {
            li.dataset.issueHour = record.issue_hour;
        }
        const title = document.createElement("span");
        title.className = "produto";
        title.textContent = name(record, labels);
        li.append(title, " ");
        if (record.url !== null) {
            const link = document.createElement("a");
            link.href = record.url;
            link.textContent = record.week_folder + record.file_name;
            li.append(link);
        } else if (record.file_name !== null) {
            const file = document.createElement("span");
            file.className = "arquivo";
            file.textContent = (record.week_folder || "") + record.file_name;
            li.append(file);
        } else {
            const later = document.createElement("span");
            later.className = "ainda-nao";
            later.textContent = "publicado a partir de " + civil(record.first_day);
            li.append(later);
        }
        if (record.latest_issue === true) {
            li.dataset.latest = "";
            const mark = document.createElement("strong");
            mark.className = "recente";
            mark.textContent = "mais recente";
            li.append(" ", mark);
        }
        return li;
    }

    // The records each list shows, as JSON: most keystrokes keep the day
    // and its products, and the list is then left as it is.
    const shownRecords = new WeakMap();

    // Lists in list (the <ul>) the products of form ({args, input}) at now
    // (ms) in archive (a name of core.archives); labels maps product keys
    // to their names. Where the CLI lists none, the list is left empty.
    function show(list, core, form, archive, labels, now) {
        const args = form.args.concat(["--products", "--format", "json", "--archive", archive]);
        const result = core.records(args, form.input, now);
        const records = result.status === 0 ? result.records : [];
        const shown = JSON.stringify(records);
        if (shownRecords.get(list) !== shown) {
            shownRecords.set(list, shown);
            list.replaceChildren(...records.map((record) => item(record, labels)));
        }
    }

    Orbivane.products = {show};
})(globalThis.Orbivane = globalThis.Orbivane || {});
