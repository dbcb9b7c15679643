// The page: the web view of the simulator. It draws the core's state and hands
// every click and key to the core's handlers, as the desktop view does; it owns
// no rule. IMAGES (the pictures of assets/) and NaviloCoeur (the core built by
// Emscripten) come before this code in navilo.js; echelle (the window scaled to
// the browser's) is index.html's own, which runs it before the first paint.
// index.html already holds the window's first frame, drawn by this code at
// build time (web/construit.js): the page takes that frame over once its core
// runs, and until then the window is inert.
"use strict";

const TITRE_HAUTEUR = 20;
const DOSSIER = "/Programmes";
// The windows as the core describes them (navilo_description): their
// controls, the scene's motifs and where the motion's numbers lie.
let description = null;

const $ = (id) => document.getElementById(id);
let coeur = null;
let etat = null;
let imageDemandee = false;
let arrete = false;
// What the test bench and the benchmark read: counts of the page's callbacks.
const compteurs = { minuteries: 0, images: 0, appels: 0 };
window.navilo = {
  compteurs,
  // The core's state as it stands now, which the next frame draws.
  etat: () => (coeur ? lisEtat() : null),
  // The windows as the core describes them, which the page is built from.
  description: () => description,
  // Whether a timer of the core runs: a test that runs the page's clock until
  // something happens stops when nothing can happen any more.
  minuterieActive: () => minuteries.some((m) => m !== null),
  // For the tests on a stopped clock: draws now what the next frame would draw.
  dessine: () => dessine(),
  // The motion under way as the page last drew it, at no cost to the core.
  mouvement: () => (etat ? etat.etat[octet("Mouvement")] : -1),
  // Whether the pupil's work is kept in the browser's storage from now on (once
  // the question of the start is answered), and whether it holds changes not saved.
  travail: () => ({ garde: garde.active, modifie: garde.modifie }),
  // For the tests: a program line changed behind the checker's back.
  changeLigne: (cote, ligne, code) =>
    avecTexte(code, (p) => coeur._navilo_change_ligne(cote, ligne, p)),
  // Resolves once the page has drawn the lock at rest: the benchmark waits on
  // it instead of asking again and again.
  immobile: () => new Promise((resolve) => {
    if (etat && etat.etat[octet("Mouvement")] === 0) resolve();
    else enAttenteDuRepos.push(resolve);
  }),
};
let enAttenteDuRepos = [];

// --- Calls into the core ---------------------------------------------------------

function planifie() {
  if (imageDemandee || arrete) return;
  imageDemandee = true;
  requestAnimationFrame(() => {
    imageDemandee = false;
    dessine();
  });
}

function appelle(fonction, ...args) {
  if (!coeur || arrete) return;
  compteurs.appels++;
  coeur["_navilo_" + fonction](...args);
  planifie();
}

// A text handed to the core for the length of one call.
function avecTexte(t, f) {
  const n = coeur.lengthBytesUTF8(t) + 1;
  const p = coeur._malloc(n);
  coeur.stringToUTF8(t, p, n);
  try {
    return f(p);
  } finally {
    coeur._free(p);
  }
}

// The same for an image of the programs, as the storage keeps it (a character
// a byte): f gets its address in the core's memory and its length.
function avecImage(image, f) {
  const octets = texteEnOctets(image);
  const p = coeur._malloc(octets.length + 1);
  coeur.HEAPU8.set(octets, p);
  try {
    return f(p, octets.length);
  } finally {
    coeur._free(p);
  }
}

// A command by the name the description gives it.
function commande(nom) {
  if (!coeur || arrete) return;
  compteurs.appels++;
  avecTexte(nom, (p) => coeur._navilo_commande(p));
  planifie();
}

function fenetreDecrite(nom) {
  return description.fenetres.find((f) => f.nom === nom);
}

// --- The windows built from their description --------------------------------------

// A control's id: its name, or its window's and its name where an earlier
// window has a control of that name.
function identifiant(fenetre, nom, vus) {
  const id = vus.has(nom) ? fenetre + "." + nom : nom;
  vus.add(id);
  return id;
}

function classesPolice(p) {
  const c = [p.famille === "System" ? "systeme" : p.famille === "MS Sans Serif" ? "mss11"
    : p.pixels === 13 ? "tnr13" : "tnr"];
  if (p.gras) c.push("gras");
  if (p.italique) c.push("italique");
  if (p.souligne) c.push("souligne");
  return c;
}

function element(balise, classes, attributs = {}) {
  const el = document.createElement(balise);
  if (classes.length) el.className = classes.join(" ");
  for (const [k, v] of Object.entries(attributs)) {
    el.setAttribute(k, v);
  }
  return el;
}

function imageVide(nom) {
  return element("img", [], { alt: "", "data-image": nom });
}

// One control of a window: the element and where its own controls go.
function construitControle(f, c, id) {
  const police = classesPolice(c.police);
  const tnrAutre = c.police.famille === "Times New Roman" && c.police.pixels !== 13;
  let el, interieur = null;
  switch (c.genre) {
    case "Groupe":
      el = element("div", ["groupe", ...police]);
      el.append(element("span", ["legende"]));
      el.firstChild.textContent = c.c;
      interieur = el;
      break;
    case "Panneau":
    case "PanneauPlat":
    case "Fond":
      el = element("div", c.genre === "Fond" ? ["fond-aqua"]
        : c.genre === "Panneau" ? ["panneau", "creux"] : ["panneau"]);
      interieur = el;
      break;
    case "Biseau":
      el = element("div", ["cadre"]);
      break;
    case "Etiquette":
      el = element("span", ["etiquette", ...police, ...(c.centre ? ["centre"] : [])]);
      el.textContent = c.c;
      break;
    case "Bouton":
      el = element("button", [...police, ...(f.defaut === c.nom ? ["ok"] : [])]);
      el.textContent = c.c;
      break;
    case "BoutonImage":
    case "BoutonOutil": {
      const outil = c.genre === "BoutonOutil";
      el = element("button", outil ? ["outil", ...(c.centre ? ["centre"] : []), ...police]
        : ["image-" + c.cote, ...police]);
      const legende = element("span", []);
      legende.textContent = c.c;
      if (c.cote === "gauche") el.append(imageVide(c.image), legende);
      else el.append(legende, imageVide(c.image));
      break;
    }
    case "Interrupteur":
      el = element("button", ["interrupteur"], { role: "switch",
        "aria-checked": String(c.commande === "Form1.ISwOnClick") });
      el.append(imageVide(c.image));
      break;
    case "Liste":
      // The page's own listbox (see suitListe): a <select> drops the items'
      // leading blanks and their bold.
      el = element("div", ["liste", ...police], { role: "listbox", tabindex: "0" });
      break;
    case "Onglets":
      el = element("div", ["onglets", ...police], { role: "tablist" });
      break;
    case "Scene":
      el = document.createElementNS(SVG_NS, "svg");
      for (const [k, v] of [["width", c.w], ["height", c.h], ["viewBox", `0 0 ${c.w} ${c.h}`],
        ["role", "img"], ["aria-describedby", "DescriptionScene"]]) el.setAttribute(k, v);
      break;
    case "LigneEtat":
      el = element("div", ["panneau", "ligne-etat"], { role: "status", "aria-live": "polite" });
      el.append(element("span", police, { id: "TexteEtat" }));
      break;
    case "Image":
      el = element("img", ["portrait"], { "data-image": c.image });
      break;
  }
  el.id = id;
  el.dataset.nom = c.nom;
  if (c.couvert) el.classList.add("couvert");
  const style = `left:${c.l}px;top:${c.t}px;width:${c.w}px;height:${c.h}px` +
    (tnrAutre ? `;font-size:${c.police.pixels}px` : "");
  // A picture keeps its own size, cut to its place as the desktop cuts it.
  if (c.genre === "Image") el.setAttribute("style", style + ";object-fit:none;object-position:0 0");
  else if (c.genre !== "Scene") el.setAttribute("style", style);
  if (c.hint) el.title = c.hint;
  if (c.nomAccessible) el.setAttribute(c.genre === "Image" ? "alt" : "aria-label", c.nomAccessible);
  if (c.description) el.setAttribute("aria-description", c.description);
  if (c.commande) el.dataset.commande = c.commande;
  if (c.genre === "Bouton" || c.genre === "BoutonImage") el.dataset.focusClavier = "1";
  return { el, interieur };
}

// A window's frame, its title bar and its client area with its controls.
function construitFenetre(f, cadre, vus) {
  cadre.id = f.nom;
  cadre.setAttribute("aria-labelledby", "titre" + f.nom);
  const titre = element("div", ["barre-titre"], { id: "titre" + f.nom });
  titre.textContent = f.titre;
  const client = element("div", ["client", ...(f.aqua ? ["aqua"] : [])],
    { style: `width:${f.w}px;height:${f.h}px` });
  cadre.append(titre, client);
  const interieurs = new Map([[f.nom, client]]);
  for (const c of f.controles) {
    const { el, interieur } = construitControle(f, c, identifiant(f.nom, c.nom, vus));
    interieurs.get(c.parent).appendChild(el);
    if (interieur) interieurs.set(c.nom, interieur);
    if (c.genre === "Scene") {
      el.after(element("p", ["pour-lecteur"], { id: "DescriptionScene" }));
    }
  }
  return { cadre, titre, client };
}

// The windows, unless index.html holds them already (its first frame).
function construitFenetres() {
  if ($("Form1")) return;
  const vus = new Set();
  const principale = construitFenetre(fenetreDecrite("Form1"), element("main", ["fenetre"]), vus);
  principale.titre.setAttribute("elementtiming", "fenetre");
  // The teacher's page, in the same folder, at the title bar's end.
  const lien = element("a", [], { id: "LienEnseignant", href: "enseignant.html" });
  lien.textContent = "Page de l'enseignant";
  principale.titre.after(lien);
  principale.client.id = "clientForm1";
  $("ecran").appendChild(principale.cadre);
  const editeur = construitFenetre(fenetreDecrite("Form_Prog"),
    element("section", ["fenetre", "editeur"]), vus);
  editeur.cadre.hidden = true;
  principale.client.appendChild(editeur.cadre);
  for (const [nom, classes] of [["DlgOutils", ["boite"]], ["Apropos1", ["boite", "apropos"]],
    ["Apropos2", ["boite", "apropos"]]]) {
    const { cadre } = construitFenetre(fenetreDecrite(nom), element("dialog", classes), vus);
    document.body.insertBefore(cadre, $("DlgFichier"));
  }
}

// The tabs under the listing, with the core's texts.
function construitOnglets(textes) {
  const onglets = $("TabSet1");
  if (onglets.children.length) return;
  textes.forEach((t, i) => {
    const o = element("button", [], { role: "tab", id: "Onglet" + i });
    o.textContent = t;
    onglets.appendChild(o);
  });
}

// --- The timers, on the page's clock ----------------------------------------------

const minuteries = [null, null, null];

function minuterie(numero, ms, actif) {
  const ancienne = minuteries[numero];
  if (ancienne) clearInterval(ancienne.id);
  minuteries[numero] = null;
  if (!actif || arrete) return;
  const m = { ms, id: 0, precedent: performance.now() };
  const top = () => {
    compteurs.minuteries++;
    // The benchmark keeps each tick's interval.
    if (window.navilo.journal) {
      const maintenant = performance.now();
      window.navilo.journal.push({ ms, dt: maintenant - m.precedent });
      m.precedent = maintenant;
    }
    coeur._navilo_top(numero);
    // The tick's change is drawn at once, as any change the page makes: the
    // browser shows it in its next frame, with no frame callback to ask for.
    dessine();
  };
  // The browser keeps a repeating timer on its first schedule: a late tick does
  // not delay the next ones.
  m.id = setInterval(top, ms);
  minuteries[numero] = m;
}

// --- Drawing the state -----------------------------------------------------------

function image(nom) {
  return IMAGES[nom];
}

// The pictures of a part of the page, loaded when it is first shown: the first
// paint loads only the ones it shows.
function chargeImages(racine) {
  for (const el of racine.querySelectorAll("img[data-image]:not([src])")) {
    el.src = image(el.dataset.image);
  }
}

function montre(el, visible) {
  if (el.hidden === !visible) return;
  el.hidden = !visible;
  if (visible) chargeImages(el);
}

function active(el, actif) {
  if (el.disabled !== !actif) el.disabled = !actif;
}

function texte(el, t) {
  if (el.textContent !== t) el.textContent = t;
}

function suitControle(id, c) {
  const el = $(id);
  montre(el, c.v);
  if ("disabled" in el) active(el, c.e);
}

function place(el, c) {
  const s = el.style;
  const l = c.l + "px", t = c.t + "px", w = c.w + "px", h = c.h + "px";
  if (s.left !== l) s.left = l;
  if (s.top !== t) s.top = t;
  if (s.width !== w) s.width = w;
  if (s.height !== h) s.height = h;
}

// The lists are the page's own listboxes of option elements (role "option"):
// a <select>, as an <option> anywhere, drops the items' leading blanks
// ("  jusqu'à ...") and their bold.
const estChoisie = (o) => o.getAttribute("aria-selected") === "true";

function indexChoisi(liste) {
  return [...liste.children].findIndex(estChoisie);
}

function choisit(liste, index) {
  const options = liste.children;
  for (let i = 0; i < options.length; i++) {
    if (estChoisie(options[i]) !== (i === index)) {
      options[i].setAttribute("aria-selected", String(i === index));
    }
  }
  const o = options[index];
  if (o) {
    liste.setAttribute("aria-activedescendant", o.id);
    // The item chosen is scrolled into the list's view, the page left as it is.
    if (o.offsetTop < liste.scrollTop) liste.scrollTop = o.offsetTop;
    else if (o.offsetTop + o.offsetHeight > liste.scrollTop + liste.clientHeight) {
      liste.scrollTop = o.offsetTop + o.offsetHeight - liste.clientHeight;
    }
  } else {
    liste.removeAttribute("aria-activedescendant");
  }
}

function option(liste, i) {
  const o = document.createElement("div");
  o.setAttribute("role", "option");
  o.setAttribute("aria-selected", "false");
  o.id = `${liste.id}-${i}`;
  return o;
}

function suitListe(liste, items, index) {
  const options = liste.children;
  if (options.length !== items.length) {
    liste.replaceChildren(...items.map((_, i) => option(liste, i)));
  }
  for (let i = 0; i < items.length; i++) texte(options[i], items[i]);
  if (indexChoisi(liste) !== index) choisit(liste, index);
}

function activeListe(liste, actif) {
  const desactivee = String(!actif);
  if (liste.getAttribute("aria-disabled") === desactivee) return;
  liste.setAttribute("aria-disabled", desactivee);
  liste.tabIndex = actif ? 0 : -1;
}

const listeActive = (liste) => liste.getAttribute("aria-disabled") !== "true";

// A click or a key chooses an item as in the desktop's list; the core hears of
// each new choice.
function brancheListe(liste, numero) {
  const prend = (index) => {
    if (!listeActive(liste) || index < 0 || index >= liste.children.length) return;
    if (index === indexChoisi(liste)) return;
    choisit(liste, index);
    appelle("liste", numero, index);
  };
  liste.addEventListener("mousedown", (e) => {
    const o = e.target.closest("[role=option]");
    if (e.button !== 0 || !o || !listeActive(liste)) return;
    liste.focus();
    prend([...liste.children].indexOf(o));
  });
  liste.addEventListener("keydown", (e) => {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const n = liste.children.length;
    const i = indexChoisi(liste);
    const page = Math.max(1, Math.floor(liste.clientHeight / 13) - 1);
    const vers = { ArrowDown: Math.min(n - 1, i + 1), ArrowUp: Math.max(0, i - 1), Home: 0,
      End: n - 1, PageDown: Math.min(n - 1, Math.max(i, 0) + page),
      PageUp: Math.max(0, i - page) }[e.key];
    if (vers === undefined) return;
    e.preventDefault();
    prend(vers);
  });
}

// Each place of the scene's stack is a group holding one picture per motif it
// has shown, made when first needed: a door that swings or a barge that turns
// shows another of its pictures, and no picture is loaded twice.
const imagesScene = [];
const SVG_NS = "http://www.w3.org/2000/svg";

function construitScene() {
  const svg = $("Scene");
  // The scene of the first frame, drawn at build time, is taken over as it stands.
  const groupes = svg.querySelectorAll("g");
  if (groupes.length) return reprendScene(groupes);
  for (let k = 0; k < description.nombres.images; k++) {
    const g = document.createElementNS(SVG_NS, "g");
    const titre = document.createElementNS(SVG_NS, "title");
    g.appendChild(titre);
    svg.appendChild(g);
    imagesScene.push({ g, titre, parMotif: new Map(), courant: null, hint: undefined });
  }
  // The bevel stays over anything that sails past the scene's edge.
  const biseau = document.createElementNS(SVG_NS, "path");
  biseau.setAttribute("d", "M0 0H446V306H0Z M3 3V303H443V3Z");
  biseau.setAttribute("fill-rule", "evenodd");
  biseau.setAttribute("fill", "#C0C0C0");
  biseau.setAttribute("pointer-events", "none");
  svg.appendChild(biseau);
  const ombre = document.createElementNS(SVG_NS, "path");
  ombre.setAttribute("d", "M0 0H446L443 3H3V303L0 306Z");
  ombre.setAttribute("fill", "#808080");
  ombre.setAttribute("pointer-events", "none");
  svg.appendChild(ombre);
  const lumiere = document.createElementNS(SVG_NS, "path");
  lumiere.setAttribute("d", "M446 0V306H0L3 303H443V3Z");
  lumiere.setAttribute("fill", "#FFFFFF");
  lumiere.setAttribute("pointer-events", "none");
  svg.appendChild(lumiere);
}

function reprendScene(groupes) {
  const motifs = description.motifs.map(image);
  for (const g of groupes) {
    const titre = g.querySelector("title");
    const im = { g, titre, parMotif: new Map(), courant: null, hint: titre.textContent };
    for (const el of g.querySelectorAll("image")) {
      el.vu = {};
      im.parMotif.set(motifs.indexOf(el.getAttribute("href")), el);
      if (el.getAttribute("visibility") === "visible") im.courant = el;
    }
    imagesScene.push(im);
  }
}

function imageMotif(im, motif) {
  let el = im.parMotif.get(motif);
  if (!el) {
    el = document.createElementNS(SVG_NS, "image");
    el.setAttribute("preserveAspectRatio", "none");
    el.setAttribute("href", image(description.motifs[motif]));
    el.vu = {};
    im.g.appendChild(el);
    im.parMotif.set(motif, el);
  }
  return el;
}

// Only what changed: a barge's step moves its picture and nothing else.
function change(el, nom, valeur) {
  if (el.vu[nom] === valeur) return;
  el.vu[nom] = valeur;
  el.setAttribute(nom, valeur);
}

// Where a state byte lies among the motion's numbers, by its name.
function octet(nom) {
  return description.nombres.etat.indexOf(nom);
}

// Where the numbers of the picture k of the scene start.
function debutImage(k) {
  return description.nombres.etat.length + description.nombres.champs.length * k;
}

// The place of a picture's field after its start, by its name.
function champ(nom) {
  return description.nombres.champs.indexOf(nom);
}

function suitScene(n, hints) {
  for (let k = 0; k < description.nombres.images; k++) {
    const i = debutImage(k);
    const im = imagesScene[k];
    const el = n[i + champ("visible")] === 1 ? imageMotif(im, n[i + champ("motif")]) : null;
    if (im.courant && im.courant !== el) change(im.courant, "visibility", "hidden");
    if (el) {
      change(el, "x", n[i + champ("left")]);
      change(el, "y", n[i + champ("top")]);
      change(el, "width", n[i + champ("width")]);
      change(el, "height", n[i + champ("height")]);
      change(el, "visibility", "visible");
    }
    im.courant = el;
    if (im.hint !== hints[k]) im.titre.textContent = im.hint = hints[k];
  }
}

// The numbers of what a motion changes, read in place in the core's memory:
// the lock's state and each picture of the scene.
function nombres() {
  const p = coeur._navilo_nombres() >> 2;
  return coeur.HEAP32.subarray(p, p + debutImage(description.nombres.images));
}

function scene(n, hints) {
  const images = [];
  for (let k = 0; k < description.nombres.images; k++) {
    const i = debutImage(k);
    const f = (nom) => n[i + champ(nom)];
    images.push({ m: f("motif"), l: f("left"), t: f("top"), w: f("width"), h: f("height"),
      v: f("visible") === 1,
      hint: hints[k] });
  }
  return images;
}

// The texts of the two text parts as they stand now (for window.navilo.etat).
function textesEtat() {
  return [0, 1].map((n) => coeur.UTF8ToString(coeur._navilo_etat(n)));
}

// The core's state as it stands now, every part in one object.
function lisEtat() {
  const [a, b] = textesEtat();
  if (a === "null") return null;
  const s = Object.assign(JSON.parse(a), JSON.parse(b));
  const n = nombres();
  s.etat = Array.from(n.subarray(0, description.nombres.etat.length));
  s.scene = scene(n, s.hints);
  return s;
}

let derniersNombres = null;

function dessine() {
  if (!coeur || arrete) return;
  compteurs.images++;
  // Each text part only when it changed since the last frame drew it.
  const texteMouvement = coeur._navilo_etat_nouveau(0);
  const texteControles = coeur._navilo_etat_nouveau(1);
  const n = nombres();
  derniersNombres ??= new Int32Array(n.length);
  let mouvement = false;
  for (let i = 0; i < n.length; i++) {
    if (n[i] !== derniersNombres[i]) {
      mouvement = true;
      break;
    }
  }
  if (!mouvement && !texteMouvement && !texteControles) {
    // A save onto the current file's own name changes nothing on screen: the
    // file is downloaded all the same.
    if (etat && telechargeSiEcrit(etat.cheminFichier)) suitGarde(etat);
    return;
  }
  derniersNombres.set(n);
  const m = texteMouvement ? JSON.parse(coeur.UTF8ToString(texteMouvement)) : etat;
  const reste = texteControles ? JSON.parse(coeur.UTF8ToString(texteControles)) : etat;
  const controles = texteControles !== 0;
  const s = (etat = Object.assign(controles ? reste : etat, {
    PInfobasse: m.PInfobasse, hints: m.hints, description: m.description, apropos2: m.apropos2,
    etat: Array.from(n.subarray(0, description.nombres.etat.length)),
  }));
  // What a motion changes at each tick.
  suitScene(n, s.hints);
  if (n[octet("Mouvement")] === 0 && enAttenteDuRepos.length) {
    enAttenteDuRepos.forEach((r) => r());
    enAttenteDuRepos = [];
  }
  if (texteMouvement) {
    texte($("TexteEtat"), s.PInfobasse.c);
    texte($("DescriptionScene"), s.description);
    if ($("Apropos2").open) texte($("titreApropos2"), s.apropos2);
  }
  if (!controles) return;

  if (!s.fenetre.v) return arreteLaPage();
  texte($("titreForm1"), s.fenetre.c);
  if (document.title !== s.fenetre.c) document.title = s.fenetre.c;
  const focusInterrupteur = document.activeElement?.classList.contains("interrupteur");
  // Every control of the main window whose state the core keeps.
  for (const c of fenetreDecrite("Form1").controles) {
    if (s[c.nom] && c.genre !== "Liste" && c.genre !== "Onglets") suitControle(c.nom, s[c.nom]);
  }
  // The switch: two pictures at one place, the one shown is the one to click;
  // the core moves the automatic one.
  place($("ISwOn"), s.ISwOn);
  if (focusInterrupteur && !boiteOuverte()) (s.ISwOn.v ? $("ISwOn") : $("ISwOff")).focus();
  $("LManuel").classList.toggle("rouge", s.LManuel.rouge);
  $("LAutom").classList.toggle("rouge", s.LAutom.rouge);
  const label4 = $("Label4");
  texte(label4, s.Label4.c);
  label4.style.top = s.Label4.t + "px";
  montre($("Label7"), s.Label7.v);
  texte($("Label7"), s.Label7.c);

  // What the listing covers is hidden: it can take neither the focus nor a key.
  for (const el of document.querySelectorAll(".couvert")) montre(el, !s.couverts);
  const liste = $("ListeProg");
  montre(liste, s.ListeProg.v);
  activeListe(liste, s.ListeProg.e);
  place(liste, s.ListeProg);
  suitListe(liste, s.ListeProgItems.items, s.ListeProgItems.index);
  if (liste.getAttribute("aria-label") !== s.nomListing) liste.setAttribute("aria-label", s.nomListing);
  const onglets = $("TabSet1");
  construitOnglets(s.onglets);
  montre(onglets, s.TabSet1.v);
  place(onglets, s.TabSet1);
  for (let i = 0; i < s.onglets.length; i++) {
    const o = $("Onglet" + i);
    const choisi = s.onglet === i;
    o.setAttribute("aria-selected", String(choisi));
    o.tabIndex = choisi ? 0 : -1;
    active(o, s.TabSet1.e);
  }

  const editeur = $("Form_Prog");
  texte($("titreForm_Prog"), s.formProg.c);
  const etaitVisible = !editeur.hidden;
  montre(editeur, s.formProg.v);
  editeur.style.left = s.formProg.l + "px";
  editeur.style.top = s.formProg.t + "px";
  suitListe($("LbAction"), s.LbAction.items, s.LbAction.index);
  suitListe($("LbCond"), s.LbCond.items, s.LbCond.index);
  // Each time it appears, the focus starts on the first of its keyboard order.
  if (s.formProg.v && !etaitVisible && !boiteOuverte()) premierDeLOrdre("Form_Prog").focus();

  telechargeSiEcrit(s.cheminFichier);
  suitGarde(s);
  // The focus leaves a control that was hidden or disabled.
  const f = document.activeElement;
  if (f && f !== document.body && !boiteOuverte() &&
      (f.disabled || f.getAttribute("aria-disabled") === "true" || !f.offsetParent)) {
    premierControle()?.focus();
  }
}

// The control that starts a window's keyboard order.
function premierDeLOrdre(fenetre) {
  const c = fenetreDecrite(fenetre).controles.find((c) => c.tab === 1);
  return $(fenetre).querySelector(`[data-nom="${c.nom}"]`);
}

function premierControle() {
  return [...document.querySelectorAll("#Form1 button, #Form1 [role=listbox]")].find(
    (el) => !el.disabled && el.offsetParent && el.tabIndex >= 0);
}

function arreteLaPage() {
  arrete = true;
  for (let n = 0; n < 3; n++) minuterie(n, 0, false);
  for (const d of document.querySelectorAll("dialog[open]")) d.close();
  $("ecran").hidden = true;
  $("arret").hidden = false;
  document.title = "Navilo - simulateur arrêté";
  $("relance").focus();
}

// --- Boxes -------------------------------------------------------------------------

const ICONES = {
  avertissement: '<svg viewBox="0 0 32 32" class="icone" aria-hidden="true"><path d="M16 2L31 29H1Z" fill="#ff0" stroke="#000"/><rect x="14.5" y="10" width="3" height="11" fill="#000"/><rect x="14.5" y="23" width="3" height="3" fill="#000"/></svg>',
  erreur: '<svg viewBox="0 0 32 32" class="icone" aria-hidden="true"><circle cx="16" cy="16" r="14" fill="#f00" stroke="#000"/><path d="M10 10L22 22M22 10L10 22" stroke="#fff" stroke-width="3.5"/></svg>',
  information: '<svg viewBox="0 0 32 32" class="icone" aria-hidden="true"><circle cx="16" cy="16" r="14" fill="#fff" stroke="#000"/><rect x="14.5" y="13" width="3" height="11" fill="#00f"/><rect x="14.5" y="7" width="3" height="3" fill="#00f"/></svg>',
  question: '<svg viewBox="0 0 32 32" class="icone" aria-hidden="true"><circle cx="16" cy="16" r="14" fill="#fff" stroke="#000"/><text x="16" y="23" font-size="20" font-weight="bold" text-anchor="middle" fill="#00f">?</text></svg>',
};

let boitesEnAttente = 0;
function boiteOuverte() {
  return document.querySelector("dialog[open]") !== null;
}

// A box that a key or a click ends: resolves with the answer and closes.
function ouvre(dialogue, { echap, focus } = {}) {
  return new Promise((resolve) => {
    const fin = (r) => {
      dialogue.removeEventListener("cancel", annule);
      dialogue.close();
      boitesEnAttente--;
      resolve(r);
      planifie();
    };
    const annule = (e) => {
      e.preventDefault();
      if (echap) echap(fin);
    };
    dialogue.addEventListener("cancel", annule);
    dialogue.fin = fin;
    boitesEnAttente++;
    chargeImages(dialogue);
    dialogue.showModal();
    (focus ? focus() : dialogue.querySelector("button"))?.focus();
  });
}

function construitMessage(m) {
  const d = document.createElement("dialog");
  d.className = "boite message";
  const id = "titreMessage" + Math.random().toString(36).slice(2);
  d.setAttribute("aria-labelledby", id);
  d.setAttribute("aria-describedby", id + "t");
  d.setAttribute("role", m.alerte ? "alertdialog" : "dialog");
  d.innerHTML = `<div class="barre-titre" id="${id}"></div><div class="corps systeme">${ICONES[m.icone] || ""}<div class="texte" id="${id}t"></div></div><div class="boutons systeme"></div>`;
  d.querySelector(".barre-titre").textContent = m.titre;
  // A carriage return alone starts a new line.
  d.querySelector(".texte").textContent = m.texte.replace(/\r\n?/g, "\n");
  const rangee = d.querySelector(".boutons");
  const boutons = {};
  for (const { reponse: r, libelle } of m.boutons) {
    const b = document.createElement("button");
    const i = libelle.indexOf("&");
    const lettre = document.createElement("u");
    lettre.textContent = libelle[i + 1];
    b.append(libelle.slice(0, i), lettre, libelle.slice(i + 2));
    b.dataset.touche = libelle[i + 1].toLowerCase();
    b.setAttribute("aria-keyshortcuts", "Alt+" + libelle[i + 1].toUpperCase());
    b.dataset.reponse = r;
    if (r === m.parDefaut) b.dataset.defaut = "1";
    rangee.appendChild(b);
    boutons[r] = b;
  }
  document.body.appendChild(d);
  return { d, boutons };
}

function message(m) {
  const { d, boutons } = construitMessage(m);
  const promesse = ouvre(d, {
    // A box with one button answers Escape with it, as the desktop's boxes do.
    echap: m.echap >= 0 ? (fin) => fin(m.echap)
      : m.boutons.length === 1 ? (fin) => fin(m.boutons[0].reponse) : null,
    focus: () => boutons[m.parDefaut] || d.querySelector("button"),
  });
  d.addEventListener("click", (e) => {
    const r = e.target.closest("button")?.dataset.reponse;
    if (r) d.fin(Number(r));
  });
  d.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.metaKey) return;
    // With Alt, some keyboards give another character: the key's place then.
    const touche = e.key.length === 1 && /\p{L}/u.test(e.key) ? e.key.toLowerCase()
      : e.altKey && /^Key[A-Z]$/.test(e.code) ? e.code.slice(3).toLowerCase() : null;
    const b = touche && d.querySelector(`button[data-touche="${touche}"]`);
    if (!b) return;
    e.preventDefault();
    b.click();
  });
  return promesse.then((r) => {
    d.remove();
    return r;
  });
}

function messageSansAttente(m) {
  message(m);
  return m.parDefaut;
}

function ouvreApropos(fenetre, attendre) {
  const d = $(fenetre);
  const ok = d.querySelector(`[data-nom="${fenetreDecrite(fenetre).defaut}"]`);
  // Only its OK closes it, not Escape.
  const promesse = ouvre(d, { focus: () => ok });
  ok.onclick = () => d.fin();
  const defile = fenetre === "Apropos2";
  if (defile) {
    // The caption the core holds: at a second showing, where its scroll stopped.
    texte($("titreApropos2"), lisEtat().apropos2);
    appelle("apropos", 1);
  }
  const ferme = promesse.then(() => {
    // However the box closes, the scroll stops with it.
    if (defile) appelle("apropos", 0);
    // The tools dialog under it is active again.
    if (!attendre && $("DlgOutils").open) {
      commande("DlgOutils.FormActivate");
      suitFocusOutils();
    }
  });
  return attendre ? ferme : undefined;
}

function suitFocusOutils() {
  $(lisEtat().outilsFocus)?.focus();
}

function ouvreOutils() {
  const d = $("DlgOutils");
  const f = fenetreDecrite("DlgOutils");
  const bouton = (nom) => d.querySelector(`[data-nom="${nom}"]`);
  const promesse = ouvre(d, {
    // Escape presses the dialog's escape button.
    echap: () => boutonOutil(bouton(f.echap).dataset.commande),
    focus: () => bouton(f.defaut),
  });
  commande("DlgOutils.FormActivate");
  suitFocusOutils();
  return promesse;
}

function boutonOutil(nom) {
  const d = $("DlgOutils");
  if (!d.open || $("Apropos2").open) return;
  commande(nom);
  if (lisEtat().outilsFermee) {
    d.fin();
  } else if (!$("Apropos2").open) {
    suitFocusOutils();
  }
}

function modale(fenetre, attendre = true) {
  if (fenetre === "DlgOutils") return ouvreOutils();
  return ouvreApropos(fenetre, attendre);
}

// --- Files ---------------------------------------------------------------------------

// What the page last saw of each program file: a file the core writes anew is
// downloaded, byte for byte.
const fichiersVus = new Map();

function cleFichier(chemin) {
  try {
    const st = coeur.FS.stat(chemin);
    return `${st.ino}:${+st.mtime}:${st.size}`;
  } catch (e) {
    return null;
  }
}

function nomSeul(chemin) {
  return chemin.slice(chemin.lastIndexOf("/") + 1);
}

function telechargeSiEcrit(chemin) {
  if (!chemin) return false;
  const cle = cleFichier(chemin);
  if (cle === null || fichiersVus.get(chemin) === cle) return false;
  fichiersVus.set(chemin, cle);
  const octets = coeur.FS.readFile(chemin);
  const url = URL.createObjectURL(new Blob([octets], { type: "application/octet-stream" }));
  const a = document.createElement("a");
  a.href = url;
  a.download = nomSeul(chemin);
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  return true;
}

// --- The pupil's work, kept in the browser's storage ------------------------------
// Every change to the programs and to the current file is kept as it happens, as
// the ".PRG" file the core would write: the next opening offers to take it back,
// through the core, which reads it by the file's rules. Where the browser gives
// no storage (some browsers on a file: address, private windows, a full
// quota), the page works as before, and keeps nothing.
const CLE_GARDE = "navilo.travail";
const garde = { active: false, texte: null, modifie: false };

function stockage() {
  try {
    return window.localStorage || null;
  } catch (e) {
    return null;
  }
}

function lisGarde() {
  try {
    const t = stockage()?.getItem(CLE_GARDE);
    const g = t ? JSON.parse(t) : null;
    return g && typeof g.image === "string" && typeof g.chemin === "string" ? g : null;
  } catch (e) {
    return null;
  }
}

function ecrisGarde(texteGarde) {
  try {
    const st = stockage();
    if (texteGarde === null) st?.removeItem(CLE_GARDE);
    else st?.setItem(CLE_GARDE, texteGarde);
  } catch (e) {
    // Nothing kept, the page goes on.
  }
}

// Bytes as a string of one character per byte, as the storage keeps them.
const octetsEnTexte = (octets) => String.fromCharCode(...octets);
const texteEnOctets = (t) => Uint8Array.from(t, (c) => c.charCodeAt(0));

function imageLue(p) {
  return p ? octetsEnTexte(coeur.HEAPU8.subarray(p, p + coeur._navilo_image_taille())) : null;
}

// Whether the core deems an image of the programs worth keeping (not the
// empty start).
function aGarder(image) {
  return avecImage(image, (p, n) => coeur._navilo_image_a_garder(p, n)) === 1;
}

function suitGarde(s) {
  if (!coeur || construction) return;
  // Read now for the browser's question before the tab closes, which cannot
  // call into the core.
  garde.modifie = coeur._navilo_travail_modifie() === 1;
  if (!garde.active) return;
  const image = imageLue(coeur._navilo_image_prg());
  const chemin = s.cheminFichier;
  let fichier = null;
  try {
    if (chemin) fichier = octetsEnTexte(coeur.FS.readFile(chemin));
  } catch (e) {
    fichier = null;
  }
  const texteGarde = !aGarder(image) ? null : JSON.stringify({
    image, chemin, fichier, sansNom: coeur._navilo_sans_nom() === 1,
    programmation: s.ISwOn.v, onglet: s.onglet,
  });
  if (texteGarde === garde.texte) return;
  garde.texte = texteGarde;
  ecrisGarde(texteGarde);
}

// Once the start-up box is closed: the work kept at the last opening, if any,
// taken back or forgotten as the pupil answers.
async function proposeReprise() {
  const g = lisGarde();
  if (g && aGarder(g.image)) {
    const question = JSON.parse(coeur.UTF8ToString(coeur._navilo_question_reprise()));
    const r = await message(question);
    if (arrete) return;
    // Its default answer takes the work back.
    if (r === question.parDefaut) reprend(g);
  }
  garde.active = true;
  // The window is active again: the focus on its first control, as the desktop
  // gives it.
  if (!boiteOuverte()) premierControle()?.focus();
  // What is kept from now on is what the window holds, which "Non" leaves empty.
  garde.texte = undefined;
  if (etat) suitGarde(etat);
}

function reprend(g) {
  if (g.chemin.startsWith(DOSSIER + "/") && typeof g.fichier === "string") {
    try {
      coeur.FS.writeFile(g.chemin, texteEnOctets(g.fichier));
      fichiersVus.set(g.chemin, cleFichier(g.chemin));
    } catch (e) {
      // The file is written again at the next save.
    }
  }
  avecImage(g.image, (p, n) => avecTexte(g.chemin, (c) => coeur._navilo_reprend(p, n, c,
    g.sansNom ? 1 : 0, g.programmation ? 1 : 0, g.onglet)));
  planifie();
}

// The beginning of a file that the core reads: its lines up to the last one a
// program file has (a line ends at a carriage return), or up to the character
// 26 that ends the readable text. A large file is read a slice at a time, and
// only as far as that.
const TRANCHE = 65536;
async function debutLu(fichier) {
  const lignes = coeur._navilo_lignes_prg();
  const morceaux = [];
  let fins = 0;
  for (let debut = 0; debut < fichier.size; debut += TRANCHE) {
    const octets = new Uint8Array(await fichier.slice(debut, debut + TRANCHE).arrayBuffer());
    for (let i = 0; i < octets.length; i++) {
      if (octets[i] === 26 || (octets[i] === 13 && ++fins === lignes)) {
        morceaux.push(octets.subarray(0, i + 1));
        return morceaux;
      }
    }
    morceaux.push(octets);
  }
  return morceaux;
}

// Puts a file of the pupil's into the simulator's folder; its full path.
async function depose(fichier) {
  const morceaux = await debutLu(fichier);
  const octets = new Uint8Array(morceaux.reduce((n, m) => n + m.length, 0));
  morceaux.reduce((n, m) => (octets.set(m, n), n + m.length), 0);
  const nom = fichier.name.replace(/[\/\\]/g, "_") || "SANSNOM";
  const chemin = `${DOSSIER}/${nom}`;
  coeur.FS.writeFile(chemin, octets);
  fichiersVus.set(chemin, cleFichier(chemin));
  return chemin;
}

// The name as the browser will write the download: the characters it refuses
// in a file's name, and a leading dot (a hidden file), become "_", here, so that
// the caption names the file the pupil finds in the downloads.
function nomTelechargeable(nom) {
  return nom.replace(/[\u0000-\u001f<>:"\/\\|?*\u007f]/g, "_").replace(/^\./, "_");
}

function dialogueFichier(ouvrir, d) {
  const dlg = $("DlgFichier");
  dlg.className = "boite " + (ouvrir ? "ouvrir" : "enregistrer");
  texte($("titreDlgFichier"), d.titre);
  texte($("consigneFichier"), ouvrir
    ? "Choisis un fichier de programme (.PRG) ; tu peux aussi le déposer sur la page."
    : "Le programme sera enregistré dans le dossier des téléchargements du navigateur.");
  const choix = $("choixFichier");
  const nom = $("nomFichier");
  choix.value = "";
  nom.value = d.nomInitial ? nomSeul(d.nomInitial) : "";
  let resultat = null;
  const promesse = ouvre(dlg, {
    echap: (fin) => fin(null),
    focus: () => (ouvrir ? $("parcourir") : nom),
  });
  $("parcourir").onclick = (e) => {
    e.preventDefault();
    choix.click();
  };
  choix.onchange = async () => {
    if (choix.files.length === 1) dlg.fin(await depose(choix.files[0]));
  };
  $("fichierAnnuler").onclick = (e) => {
    e.preventDefault();
    dlg.fin(null);
  };
  $("fichierOK").onclick = (e) => {
    e.preventDefault();
    const n = nomTelechargeable(nom.value.trim());
    if (n) dlg.fin(`${DOSSIER}/${n}`);
  };
  return promesse.then((r) => (resultat = r));
}

// --- The printer ---------------------------------------------------------------------

let policeImpression = null;
function impression(etape, texteLigne) {
  const page = $("impression");
  if (etape === 0) {
    page.replaceChildren();
  } else if (etape === 1) {
    policeImpression = JSON.parse(texteLigne);
  } else if (etape === 2) {
    const ligne = document.createElement("div");
    ligne.textContent = texteLigne;
    if (policeImpression) {
      ligne.style.fontFamily = `"${policeImpression.famille}", "Liberation Sans", Arial, sans-serif`;
      ligne.style.fontSize = policeImpression.points + "pt";
      ligne.style.fontWeight = policeImpression.gras ? "bold" : "normal";
    }
    page.appendChild(ligne);
  } else if (etape === 3) {
    // The browser's print dialog, once the core is back from its command.
    setTimeout(() => window.print(), 0);
  }
}

// --- Wiring ---------------------------------------------------------------------------

const lienPage = {
  minuterie,
  message,
  messageSansAttente,
  modale: (f) => modale(f, true),
  modaleSansAttente: (f) => modale(f, false),
  fichier: dialogueFichier,
  impression,
};

function branche() {
  for (const b of document.querySelectorAll("#Form1 [data-commande]")) {
    b.addEventListener("click", () => commande(b.dataset.commande));
    // The window's push buttons take the focus from the keyboard alone, as the
    // desktop's: a click leaves it where it was.
    if (b.dataset.focusClavier) b.addEventListener("mousedown", (e) => e.preventDefault());
  }
  for (const b of document.querySelectorAll("#DlgOutils [data-commande]")) {
    b.addEventListener("click", () => boutonOutil(b.dataset.commande));
  }
  // The selection, not the current item: focus alone selects nothing.
  [["ListeProg", 0], ["LbAction", 1], ["LbCond", 2]].forEach(([id, n]) => brancheListe($(id), n));
  for (let i = 0; i < 2; i++) {
    const onglet = $("Onglet" + i);
    onglet.addEventListener("click", () => appelle("onglet", i));
    // A tab takes the focus from the keyboard alone, as the desktop's tab bar:
    // a click leaves it where it was.
    onglet.addEventListener("mousedown", (e) => e.preventDefault());
  }
  $("TabSet1").addEventListener("keydown", (e) => {
    if (e.key !== "ArrowLeft" && e.key !== "ArrowRight") return;
    e.preventDefault();
    const i = e.key === "ArrowLeft" ? 0 : 1;
    appelle("onglet", i);
    $("Onglet" + i).focus();
  });
  // Escape performs the window's cancel button while it is shown.
  document.addEventListener("keydown", (e) => {
    if (e.key !== "Escape" || boiteOuverte() || e.ctrlKey || e.altKey || e.shiftKey) return;
    const echap = $(fenetreDecrite("Form1").echap);
    if (!echap.hidden && !echap.disabled) {
      e.preventDefault();
      echap.click();
    }
  });
  deplaceEditeur();
  // A file dropped on the page goes to the window's one rule for a dropped
  // file (refused outside programming mode), as on the desktop; not while a
  // box waits for an answer.
  document.addEventListener("dragover", (e) => e.preventDefault());
  document.addEventListener("drop", async (e) => {
    e.preventDefault();
    const f = e.dataTransfer?.files;
    if (!f || f.length !== 1 || !coeur || boiteOuverte()) return;
    const chemin = await depose(f[0]);
    if (boiteOuverte()) return;
    compteurs.appels++;
    avecTexte(chemin, (p) => coeur._navilo_depose(p));
    planifie();
  });
  $("relance").addEventListener("click", () => location.reload());
  // Changes not saved yet: the browser asks before the tab closes or reloads.
  addEventListener("beforeunload", (e) => {
    if (arrete || !garde.modifie) return;
    e.preventDefault();
    e.returnValue = "";
  });
  addEventListener("resize", () => {
    echelle();
    noteBureau();
  });
}

// The main window's client area is the core's origin; the room the editor is
// kept in is the browser's view (the window's own area while the page is built).
function noteBureau() {
  if (!coeur) return;
  // The editor's frame as the style sheet draws it around its client area.
  const principale = fenetreDecrite("Form1"), editeur = fenetreDecrite("Form_Prog");
  const cadreL = editeur.w + 6, cadreH = editeur.h + 28;
  const client = $("clientForm1").getBoundingClientRect();
  const s = construction ? 1 : echelle();
  if (construction || !client.width) {
    coeur._navilo_bureau(0, 0, 0, -TITRE_HAUTEUR, principale.w, principale.h + TITRE_HAUTEUR,
      cadreL, cadreH);
    return;
  }
  coeur._navilo_bureau(0, 0, Math.ceil(-client.left / s), Math.ceil(-client.top / s),
    Math.floor(innerWidth / s), Math.floor(innerHeight / s), cadreL, cadreH);
}

function deplaceEditeur() {
  const barre = $("titreForm_Prog");
  barre.addEventListener("pointerdown", (e) => {
    if (!etat) return;
    barre.setPointerCapture(e.pointerId);
    const s = echelle();
    const depart = { x: e.clientX, y: e.clientY, l: etat.formProg.l, t: etat.formProg.t };
    const bouge = (m) => {
      const l = Math.round(depart.l + (m.clientX - depart.x) / s);
      const t = Math.round(depart.t + (m.clientY - depart.y) / s);
      appelle("editeur_place", l, t);
    };
    const lache = () => {
      barre.removeEventListener("pointermove", bouge);
      barre.removeEventListener("pointerup", lache);
    };
    barre.addEventListener("pointermove", bouge);
    barre.addEventListener("pointerup", lache);
  });
}

// The core's WebAssembly (WASM, in base64) compiled and instantiated at once.
function instantiateWasm(imports, recoit) {
  const octets = typeof Uint8Array.fromBase64 === "function"
    ? Uint8Array.fromBase64(WASM)
    : Uint8Array.from(atob(WASM), (c) => c.charCodeAt(0));
  const instance = new WebAssembly.Instance(new WebAssembly.Module(octets), imports);
  recoit(instance);
  return instance.exports;
}

// At build time, the page draws its first frame once and stops there: that
// frame becomes the folder's index.html.
const construction = typeof window.naviloPremiereImage === "function";

// The window's icon, the desktop's, in the page's first frame.
function icone() {
  if (document.querySelector("link[rel=icon]")) return;
  const l = document.createElement("link");
  l.rel = "icon";
  l.type = "image/svg+xml";
  l.href = image("navilo");
  document.head.appendChild(l);
}

function demarre() {
  icone();
  if (!construction) {
    performance.mark("navilo-debut");
    branche();
    // The browser's window may have changed size since index.html scaled it.
    echelle();
  }
  NaviloCoeur({ lienPage, print: () => {}, printErr: (t) => console.warn(t), instantiateWasm })
    .then((m) => {
    coeur = m;
    description = JSON.parse(m.UTF8ToString(m._navilo_description()));
    construitFenetres();
    construitScene();
    m.FS.mkdir(DOSSIER);
    m._navilo_demarre();
    // The editor is placed from the main window's corner, inside the view.
    noteBureau();
    dessine();
    // The pictures of what the window shows; the others when first shown.
    for (const el of document.querySelectorAll("#Form1 img[data-image]:not([src])")) {
      if (!el.closest("[hidden]")) el.src = image(el.dataset.image);
    }
    if (construction) return window.naviloPremiereImage();
    performance.mark("navilo-coeur");
    // The window that index.html showed is the one just drawn: it answers now.
    $("ecran").inert = false;
    // At the first activation, the start-up about box, over the painted window.
    $("Apropos1").addEventListener("close", () => setTimeout(proposeReprise, 0), { once: true });
    requestAnimationFrame(() => setTimeout(() => commande("Form1.FormActivate"), 0));
  });
}

// In the browser the core starts once the window that index.html holds has been
// painted: this script, at hand at once when the browser has it in its cache,
// would otherwise run first and hold that paint back until the core runs.
function lance() {
  if (construction) demarre();
  else requestAnimationFrame(() => setTimeout(demarre, 0));
}

if (document.readyState === "loading") {
  document.addEventListener("DOMContentLoaded", lance);
} else {
  lance();
}
