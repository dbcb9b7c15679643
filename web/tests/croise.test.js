// The cross-view test: the same pupil's sequence (croise/sequence.json) played
// on the desktop's real windows (tests/croise/joueur_bureau.cpp, offscreen) and
// in the page, each read after every step into one form, and compared field by
// field. The first difference is reported by its step and its field, unless
// that field is one of the page's known departures below, each with its reason.
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const { test, expect } = require("@playwright/test");
const { ouvre, fixtures, natif, racine } = require("./aide");

const sequence = JSON.parse(fs.readFileSync(path.join(__dirname, "croise", "sequence.json"), "utf8"));

// A file the sequence names: from its own folder when it lies there, else from
// the checker's fixtures (as the desktop's player finds it).
function fichier(nom) {
  const ici = path.join(__dirname, "croise", nom);
  return fs.existsSync(ici) ? ici : path.join(fixtures, nom);
}

// The page's departures from the desktop that are known and being fixed, by
// field (a snapshot's field path, at one step where it names one): the
// comparison still reads them, and lists them, but does not fail on them.
const DEPARTS_CONNUS = [
  { etape: "la péniche avance contre la porte fermée", champ: /^boite\.texte$/,
    raison: "le refus d'« Avance Péniche » est tiré au hasard, chaque vue tire le sien" },
  { champ: /^focus$/, page: "",
    raison: "après une boîte, la page laisse le focus à la page, le bureau le rend à un contrôle" },
  { champ: /^focus$/, bureau: "ISwOn",
    raison: "en mode programmation, la page donne le focus à l'éditeur qui paraît et à l'onglet " +
      "cliqué, le bureau le laisse à l'interrupteur" },
  { champ: /^focus$/, bureau: "ListeProg",
    raison: "quand une fenêtre modale se ferme (les outils, une alarme), le bureau rend le focus " +
      "à la liste qui l'avait, la page le donne au premier contrôle de l'éditeur qui reparaît, " +
      "ou à l'interrupteur quand le pilotage commence" },
  { etape: "l'ordre du clavier de la fenêtre, 4", champ: /^focus$/, page: "BtInsere",
    raison: "la page enchaîne l'éditeur après « Pilote » dans l'ordre du clavier de la fenêtre" },
  { etape: "la boîte d'ouverture", champ: /^boite\.boutons\.[01]$/,
    raison: "la boîte d'ouverture de la page n'a pas de bouton « Ouvrir » : le fichier choisi dans " +
      "le sélecteur du navigateur s'ouvre aussitôt" },
  { etape: "la boîte d'ouverture", champ: /^focus$/, bureau: "nomFichier", page: "parcourir",
    raison: "la boîte d'ouverture de la page n'a pas de champ du nom : le navigateur ne laisse " +
      "choisir un fichier que dans son propre sélecteur, qu'ouvre « Choisir un fichier... »" },
  { etape: "l'avertissement refusé par Non", champ: /^focus$/, bureau: "BtOutils", page: "BtInsere",
    raison: "quand la question du vérificateur se ferme, le bureau rend le clavier à la fenêtre " +
      "principale, sous la boîte, et à son dernier contrôle, la page le laisse à l'éditeur" },
  { etape: "le programme imprimé", champ: /^impression\.0$/,
    raison: "la première ligne de l'impression nomme le fichier de la page sous « /Programmes », " +
      "le bureau le chemin du fichier sur le disque, que le navigateur ne donne pas" },
  { champ: /^controles\.Apropos[12]\.Commentaire\d\.rect\.w$/,
    raison: "le bureau élargit les textes des boîtes À propos à leur largeur mesurée, la page non" },
];

// The desktop's snapshots, made once for the whole file.
function bureau() {
  const sortie = execFileSync(path.join(natif, "joueur_bureau"),
    [path.join(__dirname, "croise", "sequence.json"), fixtures], {
      env: { ...process.env, QT_QPA_PLATFORM: "offscreen",
        XDG_RUNTIME_DIR: path.join(natif, "..", "runtime"), QT_ACCESSIBILITY: "0" },
      maxBuffer: 64 << 20, stdio: ["ignore", "pipe", "pipe"],
    });
  return JSON.parse(sortie.toString("utf8"));
}

// What the pupil sees in the page, read as the desktop's player reads its windows.
function litPage() {
  const d = window.navilo.description();
  const echelle = Number(getComputedStyle(document.documentElement).getPropertyValue("--echelle")) || 1;
  const montre = (el) => !!el && el.checkVisibility();
  const o = {};
  o.caption = document.getElementById("titreForm1").textContent;
  const ligne = document.getElementById("PInfobasse");
  const texte = document.getElementById("TexteEtat");
  const rl = ligne.getBoundingClientRect(), rt = texte.getBoundingClientRect();
  const milieu = (r) => r.left + r.width / 2;
  o.status = {
    texte: texte.textContent,
    // Centred when the text's middle is the line's, to a pixel.
    alignement: Math.abs(milieu(rl) - milieu(rt)) <= echelle ? "centre" : "gauche",
    gras: Number(getComputedStyle(texte).fontWeight) >= 600,
  };
  const liste = document.getElementById("ListeProg");
  const items = [...liste.querySelectorAll("option, [role=option]")];
  o.listing = {
    // An <option> is drawn without its leading blanks, whatever the style sheet.
    lignes: items.map((i) => (i.tagName === "OPTION" ? i.text.replace(/^ +/, "") : i.textContent)),
    selection: liste.selectedIndex ?? items.findIndex((i) => i.getAttribute("aria-selected") === "true"),
    onglet: [...document.querySelectorAll("#TabSet1 [role=tab]")]
      .findIndex((t) => t.getAttribute("aria-selected") === "true"),
  };
  const controles = {};
  for (const f of d.fenetres) {
    const fen = document.getElementById(f.nom);
    if (!fen || !(fen.tagName === "DIALOG" ? fen.open : montre(fen))) continue;
    for (const c of f.controles) {
      const el = fen.querySelector(`[data-nom="${c.nom}"]`);
      if (!el) continue;
      let libelle = "";
      if (el.tagName === "BUTTON" && el.getAttribute("role") !== "switch") {
        libelle = (el.querySelector("span") || el).textContent;
      } else if (el.classList.contains("etiquette")) {
        libelle = el.textContent;
      } else if (el.classList.contains("groupe")) {
        libelle = el.querySelector(".legende").textContent;
      }
      const onglets = el.getAttribute("role") === "tablist";
      const actif = onglets ? ![...el.querySelectorAll("button")].every((b) => b.disabled)
        : !el.disabled;
      const s = el.style;
      const r = montre(el)
        ? { l: el.offsetLeft, t: el.offsetTop, w: el.offsetWidth, h: el.offsetHeight }
        : { l: parseInt(s.left), t: parseInt(s.top), w: parseInt(s.width), h: parseInt(s.height) };
      if (c.genre === "Scene") {
        // A picture of its own: placed by its box in its parent's client area.
        const p = el.parentElement, a = el.getBoundingClientRect(), b = p.getBoundingClientRect();
        Object.assign(r, { l: Math.round((a.left - b.left) / echelle) - p.clientLeft,
          t: Math.round((a.top - b.top) / echelle) - p.clientTop,
          w: Number(el.getAttribute("width")), h: Number(el.getAttribute("height")) });
      }
      controles[f.nom + "." + c.nom] = { libelle, montre: montre(el), actif, rect: r };
    }
  }
  o.controles = controles;
  const boite = {};
  const ouvertes = [...document.querySelectorAll("dialog[open]")];
  const m = ouvertes[ouvertes.length - 1];
  if (m) {
    boite.titre = m.querySelector(".barre-titre").textContent;
    if (m.classList.contains("message")) {
      boite.texte = m.querySelector(".texte").textContent;
      const boutons = [...m.querySelectorAll(".boutons button")];
      boite.boutons = boutons.map((b) => b.textContent);
      const defaut = boutons.find((b) => b.dataset.defaut === "1");
      boite.defaut = defaut ? defaut.textContent : "";
    } else {
      boite.fenetre = m.id;
      if (m.id === "DlgFichier") {
        boite.boutons = [...m.querySelectorAll(".boutons button")].filter(montre).map((b) => b.textContent);
      }
    }
  }
  o.boite = boite;
  const editeur = document.getElementById("Form_Prog");
  if (montre(editeur)) {
    // Its frame's corner from the main window's client area, where both views
    // place it from, and its client area's size (the frames differ: the
    // offscreen platform draws none).
    const cadre = editeur.getBoundingClientRect();
    const a = editeur.querySelector(".client").getBoundingClientRect();
    const b = document.getElementById("clientForm1").getBoundingClientRect();
    o.editeur = { l: Math.round((cadre.left - b.left) / echelle),
      t: Math.round((cadre.top - b.top) / echelle),
      w: Math.round(a.width / echelle), h: Math.round(a.height / echelle) };
  } else {
    o.editeur = null;
  }
  o.scene = document.getElementById("DescriptionScene").textContent;
  // A control that the pupil cannot see has no focus that shows.
  const f = document.activeElement;
  o.focus = !f || f === document.body || !montre(f) ? ""
    : f.dataset.nom || f.closest("[data-nom]")?.dataset.nom || f.id;
  return o;
}

// Plays one step in the page, as the pupil would; gives what the step made
// that the window does not show: the file saved, the printout.
async function joue(page, e) {
  const fait = {};
  let telechargement = null;
  const controle = (nom) => page.locator(
    `dialog[open] [data-nom="${nom}"], #Form_Prog:not([hidden]) [data-nom="${nom}"], #Form1 [data-nom="${nom}"]`)
    .filter({ visible: true }).last();
  if (e.clic) {
    await controle(e.clic).click();
  } else if (e.boite) {
    await page.locator("dialog.message[open] .boutons button").filter({ hasText: e.boite }).last().click();
  } else if (e.focus) {
    await controle(e.focus).focus();
  } else if (e.touche) {
    await page.keyboard.press(e.touche);
  } else if (e.liste) {
    await controle(e.liste).locator("[role=option]").nth(e.ligne).click();
  } else if (e.onglet !== undefined) {
    await page.locator("#Onglet" + e.onglet).click();
  } else if (e.depose) {
    const appels = await page.evaluate(() => window.navilo.compteurs.appels);
    await page.evaluate(([o, n]) => {
      const dt = new DataTransfer();
      dt.items.add(new File([new Uint8Array(o)], n));
      document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: dt, bubbles: true }));
    }, [[...fs.readFileSync(fichier(e.depose))], e.depose]);
    // The page reads the file, then hands it to the core.
    await page.waitForFunction((n) => window.navilo.compteurs.appels > n, appels);
  } else if (e.ouvre) {
    await page.locator("#choixFichier").setInputFiles(fichier(e.ouvre));
    await page.waitForFunction(() => !document.getElementById("DlgFichier").open);
  } else if (e.enregistreSous) {
    await page.locator("#nomFichier").fill(e.enregistreSous);
    telechargement = page.waitForEvent("download");
    await page.locator("#fichierOK").click();
  } else if (e.imprime) {
    await controle("BtPrint").click();
    // The lines as the paper shows them (the desktop's are read from its
    // printout): blanks at a line's end, and empty lines at the end, show not.
    const lignes = await page.locator("#impression div").evaluateAll((l) => l.map((d) => d.textContent));
    fait.impression = lignes.map((l) => l.trimEnd());
    while (fait.impression.length && !fait.impression[fait.impression.length - 1]) fait.impression.pop();
  } else if (e.attend) {
    const boites = await page.locator("dialog.message[open]").count();
    // By steps shorter than any timer's interval, so that the wait ends at the
    // tick where the desktop's ends; a lock at rest may be waited for faster.
    const pas = e.attend === "repos" ? 100 : 20;
    for (let t = 0; t < 400000; t += pas) {
      const fait = await page.evaluate(([quoi, avant]) => {
        if (document.querySelectorAll("dialog.message[open]").length > avant) return true;
        const s = window.navilo.etat();
        // Nothing can happen any more once no timer runs.
        if (!window.navilo.minuterieActive()) return true;
        if (quoi === "repos") return s.etat[0] === 0;
        if (quoi === "boite") return false;
        return Object.entries(quoi.octets).every(([k, v]) => s.etat[Number(k)] === v);
      }, [e.attend, boites]);
      if (fait) break;
      await page.clock.runFor(pas);
    }
  }
  // The page draws what the core holds at its next frame; drawn now, so that
  // no time passes that the desktop's clock does not see pass.
  await page.evaluate(() => window.navilo.dessine());
  if (telechargement) fait.fichier = fs.readFileSync(await (await telechargement).path()).toString("hex");
  return fait;
}

// The fields where two snapshots differ, as paths.
function differences(a, b, chemin = "") {
  if (typeof a !== "object" || a === null || typeof b !== "object" || b === null) {
    return a === b ? [] : [{ champ: chemin, bureau: a, page: b }];
  }
  const cles = new Set([...Object.keys(a), ...Object.keys(b)]);
  return [...cles].flatMap((k) => differences(a[k], b[k], chemin ? chemin + "." + k : k));
}

test("la même séquence d'élève au bureau et dans la page : chaque étape vue de la même façon", async ({ page }) => {
  test.setTimeout(300000);
  const images = bureau();
  expect(images.length).toBe(sequence.length + 1);
  await ouvre(page, { horloge: true, fermeApropos: false });
  // The page's clock stands still but when the sequence runs it, as the
  // desktop's simulated clock does.
  await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1));
  await page.evaluate(() => window.navilo.dessine());
  const connus = new Map();
  for (let i = 0; i <= sequence.length; i++) {
    const fait = i > 0 ? await joue(page, sequence[i - 1]) : {};
    const vue = { ...(await page.evaluate(litPage)), ...fait };
    const nom = i === 0 ? "le démarrage" : sequence[i - 1].nom;
    for (const d of differences(images[i], vue)) {
      const connu = DEPARTS_CONNUS.find((k) => k.champ.test(d.champ) &&
        (!k.etape || k.etape === nom) && (k.page === undefined || k.page === d.page) &&
        (k.bureau === undefined || k.bureau === d.bureau));
      if (connu) {
        connus.set(connu.raison, (connus.get(connu.raison) || 0) + 1);
        continue;
      }
      const ecart = `étape ${i} (${nom}), champ ${d.champ} : bureau ${JSON.stringify(d.bureau)}, ` +
        `page ${JSON.stringify(d.page)}`;
      // NAVILO_CROISE_TOUT=1 lists every difference instead of stopping at the first.
      if (!process.env.NAVILO_CROISE_TOUT) throw new Error(ecart);
      console.log(ecart);
    }
  }
  for (const [raison, n] of connus) console.log(`écart connu (${n} fois) : ${raison}`);
});
