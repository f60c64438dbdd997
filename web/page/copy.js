// The copy buttons beside the values. The value is the text shown beside
// the button, copied as it is written; a polite "Copiado" says it worked.
(function (Orbivane) {
    "use strict";

    const shownMilliseconds = 1500;

    // A button for the value element beside it; label names the value.
    function button(label) {
        const copy = document.createElement("button");
        copy.type = "button";
        copy.className = "copiar";
        copy.textContent = "Copiar";
        copy.setAttribute("aria-label", "Copiar " + label);
        copy.dataset.label = label;
        return copy;
    }

    // The clipboard API needs a secure context (https, localhost or a file);
    // a page on plain http falls back to the selection's copy command.
    function writeText(text) {
        if (navigator.clipboard && window.isSecureContext) {
            return navigator.clipboard.writeText(text);
        }
        const area = document.createElement("textarea");
        area.value = text;
        area.setAttribute("readonly", "");
        area.className = "fora-da-tela";
        document.body.append(area);
        area.select();
        const copied = document.execCommand("copy");
        area.remove();
        return copied ? Promise.resolve() : Promise.reject(new Error("copy refused"));
    }

    function copied(copy, label) {
        copy.textContent = "Copiado";
        copy.classList.add("feito");
        Orbivane.announce("Copiado: " + label);
        setTimeout(() => {
            copy.textContent = "Copiar";
            copy.classList.remove("feito");
        }, shownMilliseconds);
    }

    // One listener for every copy button, present and future. The value is
    // the .valor element in the button's row.
    document.addEventListener("click", (event) => {
        const copy = event.target.closest("button.copiar");
        if (!copy) {
            return;
        }
        const value = copy.parentElement.querySelector(".valor");
        const label = copy.dataset.label;
        writeText(value.textContent).then(
            () => copied(copy, label),
            () => Orbivane.announce("Não foi possível copiar " + label));
    });

    Orbivane.copyButton = button;
})(globalThis.Orbivane = globalThis.Orbivane || {});
