// The teacher's page's worker: reads the files (loose files a batch at a
// time, zip archives member by member), hands each to navilo-check's code
// compiled with the core (NaviloClasse, classe_web.cpp), and sends the page
// its progress, then the class report, the workbook and the charts. It runs
// in its own thread, so the page answers throughout; the page ends it to
// cancel.
//
// Messages from the page: { type: "verifie", entrees, graine, limite, recursif },
// each entry { genre: "fichier", nom, index } (a file dropped or picked),
// { genre: "archive", nom, fichier } (a zip file) or { genre: "dossier",
// fichiers: [{ nom, index }] } (a folder's files, each named by its path from
// the folder's parent); { type: "fichiers", fichiers } (File objects, in the
// order asked for); { type: "graphes" }. To the page: "pret", "ordre" (the
// indices of the files, in the order they are checked), "progres",
// "remarque", "fin" (the report and the workbook as Blobs), "graphes",
// "erreur". The worker reads the files itself.
"use strict";

// A program file is a few kilobytes: a member past this size is not one, and
// inflating it further would only fill the memory (a zip bomb).
const TAILLE_MAX = 1 << 20;
// Past this ratio of inflated to compressed size over a whole archive, the
// archive is taken for a bomb and not opened.
const RAPPORT_MAX = 100;
const RACINE = "/classe";
// Loose files read at once, at most so many and so many bytes, and at most so
// many such batches read or held at a time (the memory they take bounded so).
const PAR_LOT = 64;
const OCTETS_PAR_LOT = 4 << 20;
const EN_VOL = 8;

let module_ = null;
// The names of the files checked, in the report's order.
let noms = [];
// The folders made in the module's file system for the files' names.
const dossiers = new Set();

function crc32(octets) {
  let crc = 0xffffffff;
  for (let i = 0; i < octets.length; i++) {
    crc ^= octets[i];
    for (let k = 0; k < 8; k++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function lis(fichier, debut, fin) {
  return new Uint8Array(new FileReaderSync().readAsArrayBuffer(fichier.slice(debut, fin)));
}

// The archive's members are read through a window of a few megabytes: each
// read of a File waits for a trip through the browser (half a millisecond or
// more), and a class's archive fits in one or two windows. One window
// at a time, for the archive being read.
const FENETRE = 8 << 20;
const fenetre = { fichier: null, debut: 0, octets: new Uint8Array(0) };
function lisArchive(fichier, debut, fin) {
  fin = Math.min(fin, fichier.size);
  if (fin - debut > FENETRE) return lis(fichier, debut, fin);
  if (fenetre.fichier !== fichier || debut < fenetre.debut ||
      fin > fenetre.debut + fenetre.octets.length) {
    fenetre.fichier = fichier;
    fenetre.debut = debut;
    fenetre.octets = lis(fichier, debut, Math.min(fichier.size, debut + FENETRE));
  }
  return fenetre.octets.subarray(debut - fenetre.debut, fin - fenetre.debut);
}

const octetsEnTexte = (o) => new TextDecoder("utf-8").decode(o);
// Names in a zip are UTF-8 when flagged so, else the old DOS code page, which
// Windows' own archiver writes for names with accents.
const CP437 =
  "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";
function nomDos(o) {
  let s = "";
  for (const b of o) s += b < 128 ? String.fromCharCode(b) : CP437[b - 128];
  return s;
}

class ArchiveRefusee extends Error {}

// The members of a zip archive from its central directory, read from the end
// of the file without reading the rest.
function repertoire(fichier) {
  const taille = fichier.size;
  const queue = lis(fichier, Math.max(0, taille - 65557), taille);
  const vue = new DataView(queue.buffer);
  let fin = -1;
  for (let i = queue.length - 22; i >= 0; i--) {
    if (vue.getUint32(i, true) === 0x06054b50) {
      fin = i;
      break;
    }
  }
  if (fin < 0) throw new ArchiveRefusee("ce n'est pas une archive zip lisible (abîmée ?)");
  const nombre = vue.getUint16(fin + 10, true);
  const longueur = vue.getUint32(fin + 12, true);
  const position = vue.getUint32(fin + 16, true);
  if (position === 0xffffffff || nombre === 0xffff) {
    throw new ArchiveRefusee("archive au format zip64, trop grande pour une classe");
  }
  if (position + longueur > taille) throw new ArchiveRefusee("archive abîmée (répertoire tronqué)");
  const rep = lis(fichier, position, position + longueur);
  const v = new DataView(rep.buffer);
  const membres = [];
  let p = 0;
  for (let k = 0; k < nombre; k++) {
    if (p + 46 > rep.length || v.getUint32(p, true) !== 0x02014b50) {
      throw new ArchiveRefusee("archive abîmée (répertoire illisible)");
    }
    const drapeaux = v.getUint16(p + 8, true);
    const n = v.getUint16(p + 28, true), extra = v.getUint16(p + 30, true);
    const commentaire = v.getUint16(p + 32, true);
    const brut = rep.subarray(p + 46, p + 46 + n);
    membres.push({
      nom: drapeaux & 0x800 ? octetsEnTexte(brut) : nomDos(brut),
      chiffre: (drapeaux & 1) !== 0,
      methode: v.getUint16(p + 10, true),
      crc: v.getUint32(p + 16, true),
      compresse: v.getUint32(p + 20, true),
      taille: v.getUint32(p + 24, true),
      local: v.getUint32(p + 42, true),
    });
    p += 46 + n + extra + commentaire;
  }
  return membres;
}

// A program file compresses to a few hundred bytes. A member of up to this
// compressed size is inflated in one go into a buffer of TAILLE_MAX + 1 bytes
// kept from member to member (the browser takes a tenth of a millisecond to
// make a new one, more than the inflating takes): what would pass its end is
// dropped, and so little input cannot keep the inflater busy long. A larger
// member is inflated a piece at a time.
const D_UN_COUP = 64 << 10;
let tampon = null;

// A member's bytes, inflated no further than TAILLE_MAX; null past it. They
// may lie in a buffer that the next member reuses.
function extrais(fichier, m) {
  const entete = lisArchive(fichier, m.local, m.local + 30);
  const v = new DataView(entete.buffer, entete.byteOffset, entete.byteLength);
  if (entete.length < 30 || v.getUint32(0, true) !== 0x04034b50) throw new Error("abîmé");
  const debut = m.local + 30 + v.getUint16(26, true) + v.getUint16(28, true);
  if (m.methode === 0) {
    if (m.compresse > TAILLE_MAX) return null;
    const o = lisArchive(fichier, debut, debut + m.compresse);
    if (o.length !== m.compresse || crc32(o) !== m.crc) throw new Error("abîmé");
    return o;
  }
  if (m.methode !== 8) throw new Error("méthode");
  if (m.compresse <= D_UN_COUP) {
    tampon = tampon || new Uint8Array(TAILLE_MAX + 1);
    const o = fflate.inflateSync(lisArchive(fichier, debut, debut + m.compresse), { out: tampon });
    if (o.length > TAILLE_MAX) return null;
    if (crc32(o) !== m.crc) throw new Error("abîmé");
    return o;
  }
  const morceaux = [];
  let total = 0, trop = false, fini = false;
  const inflate = new fflate.Inflate((morceau, dernier) => {
    total += morceau.length;
    if (total > TAILLE_MAX) trop = true;
    else morceaux.push(morceau);
    if (dernier) fini = true;
  });
  const pas = 65536;
  for (let p = 0; p < m.compresse && !trop; p += pas) {
    const bout = lisArchive(fichier, debut + p, debut + Math.min(m.compresse, p + pas));
    inflate.push(bout, p + pas >= m.compresse);
  }
  if (trop) return null;
  if (!fini) throw new Error("abîmé");
  const o = new Uint8Array(total);
  let p = 0;
  for (const morceau of morceaux) {
    o.set(morceau, p);
    p += morceau.length;
  }
  if (crc32(o) !== m.crc) throw new Error("abîmé");
  return o;
}

const extension = (nom, ext) => nom.toLowerCase().endsWith(ext);
const estPrg = (nom) => /\.prg$/i.test(nom);

// Names compared by their UTF-8 bytes, as navilo-check sorts a folder's names.
function compare(a, b) {
  const ia = a[Symbol.iterator](), ib = b[Symbol.iterator]();
  for (;;) {
    const x = ia.next(), y = ib.next();
    if (x.done || y.done) return x.done && y.done ? 0 : x.done ? -1 : 1;
    const cx = x.value.codePointAt(0), cy = y.value.codePointAt(0);
    if (cx !== cy) return cx < cy ? -1 : 1;
  }
}

// The members of an archive as navilo-check would see the archive extracted
// into a folder of the archive's name: each folder's ".PRG" files in the
// order of their names, its sub-folders where their names fall (with -r).
function ordonne(chemins, recursif) {
  const racine = new Map();
  for (const c of chemins) {
    const parties = c.parties;
    let d = racine;
    for (let i = 0; i < parties.length - 1; i++) {
      let s = d.get(parties[i]);
      if (!(s instanceof Map)) {
        s = new Map();
        d.set(parties[i], s);
      }
      d = s;
    }
    const feuille = parties[parties.length - 1];
    if (!d.has(feuille)) d.set(feuille, c);
  }
  const sortie = [];
  const parcours = (d, profondeur) => {
    for (const nom of [...d.keys()].sort(compare)) {
      const x = d.get(nom);
      if (x instanceof Map) {
        if (recursif || profondeur === 0) parcours(x, profondeur + 1);
      } else if (estPrg(nom)) {
        sortie.push(x);
      }
    }
  };
  parcours(racine, 0);
  return sortie;
}

function verifieNom(nom, octets) {
  const FS = module_.FS;
  const chemin = RACINE + "/" + nom;
  const dossier = chemin.slice(0, chemin.lastIndexOf("/"));
  if (!dossiers.has(dossier)) {
    const parties = dossier.split("/");
    let d = "";
    for (let i = 1; i < parties.length; i++) {
      d += "/" + parties[i];
      if (!FS.analyzePath(d).exists) FS.mkdir(d);
    }
    dossiers.add(dossier);
  }
  FS.writeFile(chemin, octets);
  const n = module_.lengthBytesUTF8(nom) + 1;
  const ptr = module_._malloc(n);
  module_.stringToUTF8(nom, ptr, n);
  try {
    return module_._classe_verifie(ptr);
  } finally {
    module_._free(ptr);
    FS.unlink(chemin);
  }
}

function texteSortie(ptr) {
  return module_.UTF8ToString(ptr);
}
// The last text handed over as a Blob: its bytes copied once, straight from
// the module's memory, and never held by the page's JavaScript.
function blobSortie(ptr, type) {
  return new Blob([module_.HEAPU8.subarray(ptr, ptr + module_._classe_taille())], { type });
}

// The report's sections are taken from the module once they make this much,
// so that its memory holds a batch of them and not the whole report.
const SECTIONS_PAR_PRISE = 1 << 20;

// One archive: its members, or one French line saying why it is refused.
function membresArchive(entree, recursif, remarque) {
  const dossier = entree.nom.replace(/\.zip$/i, "");
  let membres;
  try {
    membres = repertoire(entree.fichier);
  } catch (e) {
    remarque(entree.nom + " : " + (e instanceof ArchiveRefusee ? e.message : "archive abîmée")
      + ", non ouverte.");
    return [];
  }
  let compresse = 0, total = 0;
  for (const m of membres) {
    compresse += m.compresse;
    total += m.taille;
  }
  if (total > RAPPORT_MAX * Math.max(compresse, 1024)) {
    remarque(entree.nom + " : refusée, ses fichiers décompressés feraient " +
      Math.round(total / 1048576).toLocaleString("fr-FR") + " Mo pour " +
      Math.max(1, Math.round(compresse / 1024)).toLocaleString("fr-FR") +
      " Ko compressés (archive piégée ?).");
    return [];
  }
  const chemins = [];
  for (const m of membres) {
    if (m.nom.endsWith("/")) continue;
    const parties = m.nom.replace(/\\/g, "/").split("/").filter((p) => p !== "" && p !== ".");
    if (parties.includes("..")) {
      remarque(entree.nom + " : " + m.nom + " sort de l'archive, non vérifié.");
      continue;
    }
    if (parties.length === 0) continue;
    if (extension(m.nom, ".zip")) {
      remarque(m.nom + " dans " + entree.nom +
        " : archive dans l'archive, non ouverte (déposez-la à part).");
    }
    chemins.push({ parties: [dossier, ...parties], membre: m });
  }
  return ordonne(chemins, recursif).map((c) => ({ nom: c.parties.join("/"), archive: entree,
    membre: c.membre }));
}

// The File objects handed over by the page, in the order of the check, and
// what wakes the check waiting for the next ones.
let arrives = [];
let reveil = null;

async function verifie({ entrees, graine, limite, recursif }) {
  module_._classe_commence(graine >>> 0, limite);
  const remarque = (texte) => postMessage({ type: "remarque", texte });
  // The archives opened first, so that the total is known before the checks.
  // Each group as navilo-check takes a name of its command line: a folder as
  // its ".PRG" files, a file as it stands (an archive as the folder it holds).
  const liste = [];
  for (const g of entrees) {
    if (g.genre === "dossier") {
      const chemins = g.fichiers.map((f) => ({ ...f, parties: f.nom.split("/") }));
      for (const c of ordonne(chemins, recursif)) liste.push({ ...c, nom: c.parties.join("/") });
    } else if (g.genre === "archive") {
      liste.push(...membresArchive(g, recursif, remarque));
    } else {
      liste.push(g);
    }
  }
  if (liste.length === 0) {
    postMessage({ type: "fin", nombre: 0 });
    return;
  }
  let date = 1;
  let faits = 0, reussis = 0, dernierEnvoi = 0;
  noms = [];
  // The report's sections, written as each file is checked, while the page
  // is still handing over the next files.
  const sections = [];
  const prendSections = () => sections.push(blobSortie(module_._classe_sections()));
  // Loose files are read in batches, each batch's files joined in one Blob
  // and read at once, the next batches read while this one is checked: each
  // read waits for a trip through the browser's file system, and one read of
  // many files costs hardly more than one of a single file.
  const libres = liste.filter((e) => !e.membre);
  libres.forEach((e, rang) => (e.rang = rang));
  arrives = [];
  if (libres.length) postMessage({ type: "ordre", indices: libres.map((e) => e.index) });
  let prochain = 0;
  const lots = [];
  // Starts reading the next files handed over; false when none was left.
  const lance = () => {
    const depart = prochain;
    const lot = [];
    let octets = 0;
    for (; prochain < arrives.length && lot.length < PAR_LOT; prochain++) {
      const fichier = arrives[prochain];
      const e = libres[prochain];
      if (!fichier) {  // a dropped file the browser could not give
        e.octets = null;
        e.lu = Promise.resolve();
        continue;
      }
      const taille = Math.min(fichier.size, TAILLE_MAX + 1);
      if (lot.length && octets + taille > OCTETS_PAR_LOT) break;
      e.date = fichier.lastModified;
      lot.push({ e, partie: taille < fichier.size ? fichier.slice(0, taille) : fichier });
      octets += taille;
    }
    if (!lot.length) return prochain > depart;
    const lu = new Blob(lot.map((x) => x.partie)).arrayBuffer().then((tampon) => {
      let p = 0;
      for (const { e, partie } of lot) {
        e.octets = new Uint8Array(tampon, p, partie.size);
        p += partie.size;
      }
    // One file that cannot be read fails the batch: its files are read one
    // by one, so that only that one is left out.
    }, () => Promise.all(lot.map(({ e, partie }) => partie.arrayBuffer()
      .then((t) => (e.octets = new Uint8Array(t)), () => (e.octets = null)))));
    for (const { e } of lot) e.lu = lu;
    lots.push({ fin: prochain });
    return true;
  };
  const recu = async (e) => {
    while (lots.length && lots[0].fin <= e.rang) lots.shift();
    while (prochain <= e.rang) {
      if (!lance()) await new Promise((r) => (reveil = r));
    }
    while (lots.length < EN_VOL && lance());
    await e.lu;
    const octets = e.octets;
    e.lu = e.octets = undefined;
    arrives[e.rang] = undefined;
    if (!octets) throw new Error("illisible");
    return octets;
  };
  for (let k = 0; k < liste.length; k++) {
    const e = liste[k];
    let octets;
    if (e.membre && e.membre.chiffre) {
      remarque(e.nom + " : chiffré dans l'archive (mot de passe), non vérifié.");
    } else {
      try {
        if (e.membre) {
          octets = extrais(e.archive.fichier, e.membre);
          date = Math.max(date, Math.floor((e.archive.fichier.lastModified || 0) / 1000));
        } else {
          octets = await recu(e);
          date = Math.max(date, Math.floor((e.date || 0) / 1000));
        }
        if (octets === null || octets.length > TAILLE_MAX) {
          remarque(e.nom + " : plus de 1 Mo, trop grand pour un programme de pilotage, non vérifié.");
          octets = undefined;
        }
      } catch (err) {
        remarque(e.nom + (e.membre ? " : abîmé dans l'archive, non vérifié."
          : " : illisible, non vérifié."));
      }
    }
    if (octets !== undefined) {
      reussis += verifieNom(e.nom, octets);
      noms.push(e.nom);
      faits++;
      if (module_._classe_taille_sections() >= SECTIONS_PAR_PRISE) prendSections();
    }
    const maintenant = Date.now();
    if (maintenant - dernierEnvoi >= 50 || k + 1 === liste.length) {
      dernierEnvoi = maintenant;
      postMessage({ type: "progres", vus: k + 1, faits, total: liste.length, nom: e.nom });
    }
  }
  if (faits === 0) {
    postMessage({ type: "fin", nombre: 0 });
    return;
  }
  fenetre.fichier = null;
  fenetre.octets = new Uint8Array(0);
  prendSections();
  const bilan = new Blob([blobSortie(module_._classe_entete_bilan()), ...sections,
    texteSortie(module_._classe_fin_bilan())], { type: "text/html;charset=utf-8" });
  const tableur = blobSortie(module_._classe_tableur(date),
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
  module_._classe_oublie_sortie();
  postMessage({ type: "fin", nombre: faits, reussis, bilan, tableur });
}

// Every chart, as `navilo-check --grafcet` names them, in one zip archive
// (each file's folder kept, so that two files of one name keep both charts).
function graphes() {
  const morceaux = [];
  const zip = new fflate.Zip((err, morceau) => {
    if (err) throw err;
    morceaux.push(morceau);
  });
  for (let i = 0; i < noms.length; i++) {
    const base = noms[i].replace(/\.[^./]*$/, "");
    for (const droite of [0, 1]) {
      const svg = texteSortie(module_._classe_grafcet(i, droite));
      if (!svg) continue;
      const membre = new fflate.ZipDeflate(base + (droite ? "-droite.svg" : "-gauche.svg"),
        { level: 6 });
      zip.add(membre);
      membre.push(fflate.strToU8(svg), true);
    }
  }
  module_._classe_oublie_sortie();
  zip.end();
  const o = new Uint8Array(morceaux.reduce((n, m) => n + m.length, 0));
  let p = 0;
  for (const m of morceaux) {
    o.set(m, p);
    p += m.length;
  }
  postMessage({ type: "graphes", zip: o }, [o.buffer]);
}

onmessage = async (ev) => {
  const m = ev.data;
  if (m.type === "fichiers") {
    arrives.push(...m.fichiers);
    if (reveil) reveil();
    reveil = null;
    return;
  }
  try {
    if (m.type === "verifie") await verifie(m);
    else if (m.type === "graphes") graphes();
  } catch (e) {
    postMessage({ type: "erreur", texte: String((e && e.message) || e) });
  }
};

NaviloClasse({ print() {}, printErr() {} }).then((m) => {
  module_ = m;
  module_.FS.mkdir(RACINE);
  module_.FS.chdir(RACINE);
  postMessage({ type: "pret" });
});
